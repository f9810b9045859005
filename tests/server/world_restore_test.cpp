#include "server/world_backup.h"
#include "server/world_restore.h"

#include "support/caught_result.h"
#include "support/zip_builder.h"
#include "support/world_fixture.h"

#include <QSignalSpy>

#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <filesystem>
#include <system_error>

namespace {

struct Finished {
    bool ok = false;
    QString message;
};

QString backUp(const WorldFixture &world, BackupLimits limits = {})
{
    WorldBackup backup(world.installDir(), limits);
    QSignalSpy finished(&backup, &WorldBackup::finished);
    backup.start();
    EXPECT_TRUE(finished.wait(60000));
    EXPECT_TRUE(!finished.isEmpty() && caughtSuccess(finished[0][0]));
    return finished.isEmpty() ? QString() : caughtText(finished[0][0]);
}

Finished restore(const WorldFixture &world, const QString &archive, bool serverRuns = false,
                 QStringList *skipped = nullptr)
{
    WorldRestore restore(world.installDir(), archive);
    QSignalSpy finished(&restore, &WorldRestore::finished);
    restore.start(serverRuns);
    if (finished.isEmpty() && !finished.wait(60000)) {
        ADD_FAILURE() << "the restore did not finish within 60 s";
        return {};
    }
    EXPECT_EQ(finished.size(), 1);
    if (skipped)
        *skipped = restore.skippedEntries();
    return {caughtSuccess(finished[0][0]), caughtText(finished[0][0])};
}

// What a restore leaves beside the world besides the world and its backups: nothing.
QStringList besideTheWorld(const WorldFixture &world)
{
    QStringList names =
        QDir(QFileInfo(world.savedArks()).absolutePath()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    names.removeAll(QStringLiteral("SavedArks"));
    names.removeAll(QStringLiteral("SavedArksBackups"));
    return names;
}

TEST(WorldRestore, BacksUpTheCurrentWorldThenPutsTheBackupInItsPlace)
{
    WorldFixture world;
    world.writeWorld("first");
    const QMap<QString, QByteArray> first = WorldFixture::filesUnder(world.savedArks());
    const QString firstArchive = backUp(world);
    world.writeWorld("second");
    world.writeWorldFile(QStringLiteral("Aberration_WP/Aberration_WP.ark"), "new map");
    const QMap<QString, QByteArray> second = WorldFixture::filesUnder(world.savedArks());

    const Finished result = restore(world, firstArchive);

    ASSERT_TRUE(result.ok) << result.message.toStdString();
    EXPECT_EQ(WorldFixture::filesUnder(world.savedArks()), first);
    // The world it replaced is in a new backup, which restores it in turn.
    const QStringList backups = world.backups();
    ASSERT_EQ(backups.size(), 2);
    // Made within the same second as the first, it is named with " (2)", which sorts before it.
    const QString secondName = backups.first() == QFileInfo(firstArchive).fileName() ? backups.last() : backups.first();
    const QString secondArchive = world.backupsFolder() + QLatin1Char('/') + secondName;
    EXPECT_TRUE(result.message.contains(secondName)) << result.message.toStdString();
    EXPECT_TRUE(besideTheWorld(world).isEmpty()) << besideTheWorld(world).join(QLatin1Char(',')).toStdString();
    const Finished undone = restore(world, secondArchive);
    ASSERT_TRUE(undone.ok) << undone.message.toStdString();
    EXPECT_EQ(WorldFixture::filesUnder(world.savedArks()), second);
}

TEST(WorldRestore, AnArchiveThatCannotBeUnpackedWholeLeavesTheWorldAsItWas)
{
    WorldFixture world;
    world.writeWorld();
    QByteArray archive = makeZip({{QStringLiteral("TheIsland_WP/TheIsland_WP.ark"), WorldFixture::noise(100000, 5)},
                                  {QStringLiteral("TheIsland_WP/1.arkprofile"), "profile"}});
    archive.truncate(archive.size() / 2);
    const QString damaged = world.backupsFolder() + QStringLiteral("/SavedArks 2026-01-01 00-00-00.zip");
    WorldFixture::writeFile(damaged, archive);
    const QMap<QString, QByteArray> before = WorldFixture::filesUnder(world.savedArks());

    const Finished result = restore(world, damaged);

    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(result.message.startsWith(QStringLiteral("The world was not restored: ")))
        << result.message.toStdString();
    EXPECT_EQ(WorldFixture::filesUnder(world.savedArks()), before);
    EXPECT_TRUE(besideTheWorld(world).isEmpty()) << besideTheWorld(world).join(QLatin1Char(',')).toStdString();
}

TEST(WorldRestore, SkipsAnEntryThatWouldLandOutsideTheWorld)
{
    WorldFixture world;
    const QString archive = world.backupsFolder() + QStringLiteral("/SavedArks 2026-01-01 00-00-00.zip");
    WorldFixture::writeFile(archive, makeZip({{QStringLiteral("TheIsland_WP/TheIsland_WP.ark"), "island"},
                                              {QStringLiteral("../../escaped.txt"), "out"},
                                              {QStringLiteral("TheIsland_WP/../../../escaped.txt"), "out"}}));

    QStringList skipped;
    const Finished result = restore(world, archive, false, &skipped);

    ASSERT_TRUE(result.ok) << result.message.toStdString();
    EXPECT_EQ(skipped,
              (QStringList{QStringLiteral("../../escaped.txt"), QStringLiteral("TheIsland_WP/../../../escaped.txt")}));
    EXPECT_EQ(WorldFixture::filesUnder(world.savedArks()),
              (QMap<QString, QByteArray>{{QStringLiteral("TheIsland_WP/TheIsland_WP.ark"), "island"}}));
    EXPECT_FALSE(QFileInfo::exists(world.path(QStringLiteral("ShooterGame/escaped.txt"))));
    EXPECT_FALSE(QFileInfo::exists(world.path(QStringLiteral("escaped.txt"))));
}

TEST(WorldRestore, RefusesWhileTheServerRuns)
{
    WorldFixture world;
    world.writeWorld("first");
    const QString archive = backUp(world);
    world.writeWorld("second");
    const QMap<QString, QByteArray> before = WorldFixture::filesUnder(world.savedArks());

    const Finished result = restore(world, archive, true);

    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(result.message.contains(QStringLiteral("stop it before you restore"))) << result.message.toStdString();
    EXPECT_EQ(WorldFixture::filesUnder(world.savedArks()), before);
    EXPECT_EQ(world.backups().size(), 1);
}

TEST(WorldRestore, AWorldOnAnotherDiskIsRestoredThereAndKeepsItsLink)
{
    WorldFixture world;
    QTemporaryDir otherDisk;
    const QString moved = otherDisk.filePath(QStringLiteral("SavedArks"));
    ASSERT_TRUE(QDir().mkpath(moved) && QDir().mkpath(QFileInfo(world.savedArks()).absolutePath()));
    std::error_code error;
    std::filesystem::create_directory_symlink(moved.toStdString(), world.savedArks().toStdString(), error);
    if (error)
        GTEST_SKIP() << "this user cannot make links";
    world.writeWorld("first");
    const QMap<QString, QByteArray> first = WorldFixture::filesUnder(moved);
    const QString firstArchive = backUp(world);
    world.writeWorld("second");
    // A folder the world links to stays as it is, though the world it was part of goes.
    WorldFixture::writeFile(otherDisk.filePath(QStringLiteral("Shared/notes.txt")), "shared");
    std::filesystem::create_directory_symlink(otherDisk.filePath(QStringLiteral("Shared")).toStdString(),
                                              (moved + QStringLiteral("/Shared")).toStdString(), error);
    ASSERT_FALSE(error);

    const Finished result = restore(world, firstArchive);

    ASSERT_TRUE(result.ok) << result.message.toStdString();
    EXPECT_TRUE(QFileInfo(world.savedArks()).isSymLink());
    EXPECT_EQ(QFileInfo(world.savedArks()).canonicalFilePath(), QFileInfo(moved).canonicalFilePath());
    EXPECT_EQ(WorldFixture::filesUnder(moved), first);
    EXPECT_TRUE(besideTheWorld(world).isEmpty()) << besideTheWorld(world).join(QLatin1Char(',')).toStdString();
    EXPECT_EQ(QDir(otherDisk.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              (QStringList{QStringLiteral("SavedArks"), QStringLiteral("Shared")}));
    EXPECT_EQ(WorldFixture::filesUnder(otherDisk.filePath(QStringLiteral("Shared"))),
              (QMap<QString, QByteArray>{{QStringLiteral("notes.txt"), "shared"}}));
}

TEST(WorldRestore, TheWorldItReplacedOutlivesTheBackupsAfterIt)
{
    WorldFixture world;
    world.writeWorld("first");
    const QString firstArchive = backUp(world);
    world.writeWorld("second");
    const QMap<QString, QByteArray> second = WorldFixture::filesUnder(world.savedArks());
    ASSERT_TRUE(restore(world, firstArchive).ok);
    QStringList safety = world.backups();
    safety.removeAll(QFileInfo(firstArchive).fileName());
    ASSERT_EQ(safety.size(), 1);

    for (int i = 0; i < 3; ++i)
        backUp(world, {1, std::uint64_t(1) << 40});

    const QString replaced = world.backupsFolder() + QLatin1Char('/') + safety.first();
    ASSERT_TRUE(QFileInfo::exists(replaced)) << world.backups().join(QLatin1Char(',')).toStdString();
    ASSERT_TRUE(restore(world, replaced).ok);
    EXPECT_EQ(WorldFixture::filesUnder(world.savedArks()), second);
}

}  // namespace
