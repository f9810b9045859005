// What a restore says of the entries it skipped, from a real archive with very many.
#include "server/world_restore.h"

#include "support/caught_result.h"
#include "support/world_fixture.h"
#include "support/zip_builder.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

// The "../../" in their names leads these entries out of the target folder, so they are skipped
// while the restore as a whole succeeds. The message names entries 0 to 9 and ends with " and
// 149990 more."
TEST(WorldRestoreMessage, NamesTheFirstTenSkippedEntriesAndCountsTheRest)
{
    constexpr int escaping = 150000;
    WorldFixture world;
    QList<ZipEntry> entries{{QStringLiteral("TheIsland_WP/TheIsland_WP.ark"), "island"}};
    for (int i = 0; i < escaping; ++i)
        entries.append({QStringLiteral("../../escaped-%1.txt").arg(i), {}});
    const QString archive = world.backupsFolder() + QStringLiteral("/SavedArks 2026-01-01 00-00-00.zip");
    WorldFixture::writeFile(archive, makeZip(entries, true));

    WorldRestore restore(world.installDir(), archive);
    QSignalSpy finished(&restore, &WorldRestore::finished);
    restore.start(false);
    // If finished was emitted during start(), wait() would look for a second signal and time out,
    // so the spy is checked first.
    ASSERT_TRUE(!finished.isEmpty() || finished.wait(120000));
    ASSERT_TRUE(caughtSuccess(finished[0][0])) << caughtText(finished[0][0]).toStdString();
    const QString message = caughtText(finished[0][0]);

    EXPECT_LT(message.size(), 1000) << message.size();
    for (int i = 0; i < 10; ++i)
        EXPECT_TRUE(message.contains(QStringLiteral("../../escaped-%1.txt").arg(i))) << i;
    EXPECT_FALSE(message.contains(QStringLiteral("escaped-10.txt")));
    EXPECT_TRUE(message.endsWith(QStringLiteral(" and %1 more.").arg(escaping - 10))) << message.toStdString();
    // Only the message is shortened; the list keeps every skipped entry.
    EXPECT_EQ(restore.skippedEntries().size(), escaping);
}

}  // namespace
