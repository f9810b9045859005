#include "server/world_backup.h"
#include "server/world_backup_list.h"

#include "platform/unzip.h"
#include "support/caught_result.h"
#include "support/file_size_limit.h"
#include "support/manual_clock.h"
#include "support/world_fixture.h"
#include "support/zip_builder.h"

#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

struct Finished {
    bool ok = false;
    QString archivePathOrReason;
};

Finished backUp(const WorldFixture &world, BackupLimits limits = {}, const Clock &clock = systemClock())
{
    WorldBackup backup(world.installDir(), limits, BackupKind::Regular, clock);
    QSignalSpy finished(&backup, &WorldBackup::finished);
    backup.start();
    if (!finished.wait(60000) || finished.size() != 1) {
        ADD_FAILURE() << "the backup did not finish once within 60 s";
        return {};
    }
    return {caughtSuccess(finished[0][0]), caughtText(finished[0][0])};
}

QMap<QString, QByteArray> unpacked(const QString &archive)
{
    QTemporaryDir target;
    const UnzipResult result = unzip(archive, target.path(), {}, {qint64(1) << 40, qint64(1) << 40, 0});
    EXPECT_TRUE(result) << result.failure().reason.toStdString();
    EXPECT_TRUE(result && result.value().skippedEntries.isEmpty());
    return WorldFixture::filesUnder(target.path());
}

TEST(WorldBackup, ArchivesTheWholeWorldAsItIs)
{
    WorldFixture world;
    world.writeWorld();
    WorldBackup backup(world.installDir(), {});
    QSignalSpy progress(&backup, &WorldBackup::progress);
    QSignalSpy finished(&backup, &WorldBackup::finished);

    backup.start();
    ASSERT_TRUE(finished.wait(60000));

    ASSERT_TRUE(caughtSuccess(finished[0][0])) << caughtText(finished[0][0]).toStdString();
    const QString archive = caughtText(finished[0][0]);
    EXPECT_EQ(world.backups(), QStringList{QFileInfo(archive).fileName()});
    EXPECT_TRUE(QFileInfo(archive).fileName().startsWith(QStringLiteral("SavedArks ")));
    EXPECT_EQ(unpacked(archive), WorldFixture::filesUnder(world.savedArks()));
    // The last report is the whole world.
    ASSERT_FALSE(progress.isEmpty());
    qint64 total = 0;
    for (const QByteArray &content : WorldFixture::filesUnder(world.savedArks()))
        total += content.size();
    EXPECT_EQ(progress.last()[0].toLongLong(), total);
    EXPECT_EQ(progress.last()[1].toLongLong(), total);

    // Listed with its maps.
    const QList<WorldBackupInfo> listed = worldBackupsOf(world.installDir());
    ASSERT_EQ(listed.size(), 1);
    EXPECT_EQ(listed[0].path, archive);
    EXPECT_EQ(listed[0].size, QFileInfo(archive).size());
    EXPECT_EQ(listed[0].maps, (QStringList{QStringLiteral("ScorchedEarth_WP"), QStringLiteral("TheIsland_WP")}));
    EXPECT_LE(qAbs(listed[0].made.secsTo(QDateTime::currentDateTime())), 120);
}

TEST(WorldBackup, KeepsOnlyTheNewestWithinItsLimitsAndListsThemNewestFirst)
{
    WorldFixture world;
    world.writeWorld();
    // Another program's file in the folder stays whatever the limits.
    WorldFixture::writeFile(world.backupsFolder() + QStringLiteral("/notes.txt"), "mine");
    QStringList made;
    for (int i = 0; i < 3; ++i) {
        const Finished result = backUp(world, {2, std::uint64_t(1) << 40});
        ASSERT_TRUE(result.ok) << result.archivePathOrReason.toStdString();
        made.append(result.archivePathOrReason);
    }

    const QList<WorldBackupInfo> listed = worldBackupsOf(world.installDir());
    ASSERT_EQ(listed.size(), 2);
    EXPECT_EQ(listed[0].path, made[2]);
    EXPECT_EQ(listed[1].path, made[1]);
    EXPECT_TRUE(QFileInfo::exists(world.backupsFolder() + QStringLiteral("/notes.txt")));
}

TEST(WorldBackup, SaysThereIsNoWorldWhenItsFolderIsMissingOrEmpty)
{
    WorldFixture world;
    Finished result = backUp(world);
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(result.archivePathOrReason.startsWith(QStringLiteral("There is no world to back up: ")) &&
                result.archivePathOrReason.endsWith(QStringLiteral(" is missing.")))
        << result.archivePathOrReason.toStdString();

    ASSERT_TRUE(QDir().mkpath(world.savedArks() + QStringLiteral("/TheIsland_WP")));
    result = backUp(world);
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(result.archivePathOrReason.endsWith(QStringLiteral(" is empty.")))
        << result.archivePathOrReason.toStdString();
    EXPECT_TRUE(world.backups().isEmpty());
}

TEST(WorldBackup, AFullDiskLeavesNoArchiveAndSaysWhy)
{
    if (!FileSizeLimit::available())
        GTEST_SKIP() << "needs a per-process file size limit";
    WorldFixture world;
    world.writeWorld();
    Finished result;
    {
        const FileSizeLimit full(100000);
        result = backUp(world);
    }
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(result.archivePathOrReason.contains(QStringLiteral("the file would be larger than the system allows")))
        << result.archivePathOrReason.toStdString();
    EXPECT_TRUE(world.backups().isEmpty()) << world.backups().join(QLatin1Char(',')).toStdString();
}

TEST(WorldBackup, AFileThatCannotBeReadLeavesNoArchiveAndIsNamed)
{
    WorldFixture world;
    world.writeWorld();
    const QString locked = world.savedArks() + QStringLiteral("/TheIsland_WP/TheIsland_WP.ark");
    // Windows keeps reading rights in access lists that Qt's permissions do not reach.
    if (!QFile::setPermissions(locked, QFileDevice::Permissions()) || QFile(locked).open(QIODevice::ReadOnly))
        GTEST_SKIP() << "this user reads files whatever their permissions";

    const Finished result = backUp(world);

    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(result.archivePathOrReason.startsWith(QStringLiteral("Cannot read ") + locked))
        << result.archivePathOrReason.toStdString();
    EXPECT_TRUE(world.backups().isEmpty());
}

TEST(WorldBackup, DeletedWhileItCopiesLeavesNothingBehind)
{
    WorldFixture world;
    world.writeWorldFile(QStringLiteral("TheIsland_WP/TheIsland_WP.ark"), WorldFixture::noise(64 << 20, 3));
    auto backup = std::make_unique<WorldBackup>(world.installDir(), BackupLimits{});
    QSignalSpy progress(backup.get(), &WorldBackup::progress);
    QSignalSpy finished(backup.get(), &WorldBackup::finished);
    backup->start();
    ASSERT_TRUE(progress.wait(60000));
    ASSERT_TRUE(finished.isEmpty()) << "the copy ended before it could be cut short";

    backup.reset();

    EXPECT_TRUE(world.backups().isEmpty()) << world.backups().join(QLatin1Char(',')).toStdString();
    EXPECT_TRUE(finished.isEmpty());
}

QStringList listedNames(const WorldFixture &world)
{
    QStringList names;
    for (const WorldBackupInfo &backup : worldBackupsOf(world.installDir()))
        names.append(QFileInfo(backup.path).fileName());
    return names;
}

TEST(WorldBackup, AClockSetBackNeitherDeletesTheNewBackupNorListsItAsTheOldest)
{
    WorldFixture world;
    world.writeWorld();
    const BackupLimits twoOfThem{2, std::uint64_t(1) << 40, 0, 0, 0};
    const Finished before = backUp(world, twoOfThem);
    ASSERT_TRUE(before.ok) << before.archivePathOrReason.toStdString();
    // The PC's clock, reset to a day years ago.
    ManualClock setBack(std::chrono::sys_days(std::chrono::year(2020) / 1 / 1) + std::chrono::hours(12));

    const Finished first = backUp(world, twoOfThem, setBack);
    setBack.advance(std::chrono::hours(6));
    const Finished second = backUp(world, twoOfThem, setBack);

    ASSERT_TRUE(first.ok && second.ok) << first.archivePathOrReason.toStdString();
    EXPECT_TRUE(QFileInfo::exists(second.archivePathOrReason));
    EXPECT_TRUE(QFileInfo::exists(first.archivePathOrReason));
    EXPECT_FALSE(QFileInfo::exists(before.archivePathOrReason));
    EXPECT_EQ(listedNames(world), (QStringList{QFileInfo(second.archivePathOrReason).fileName(),
                                               QFileInfo(first.archivePathOrReason).fileName()}));
}

TEST(WorldBackup, KeepsArchivesItDidNotRecordAndListsThemAfterItsOwn)
{
    WorldFixture world;
    world.writeWorld();
    // The host's own copy, and one an earlier version made: both named as the application names its archives.
    const QString hosts = world.backupsFolder() + QStringLiteral("/SavedArks 2021-06-01 12-00-00.zip");
    const QString earlier = world.backupsFolder() + QStringLiteral("/SavedArks 2026-12-01 04-00-00.zip");
    WorldFixture::writeFile(hosts, makeZip({{QStringLiteral("TheIsland_WP/TheIsland_WP.ark"), "host's"}}));
    WorldFixture::writeFile(earlier, makeZip({{QStringLiteral("TheIsland_WP/TheIsland_WP.ark"), "earlier"}}));

    Finished last;
    for (int i = 0; i < 3; ++i) {
        last = backUp(world, {1, 1, 0, 0, 0});
        ASSERT_TRUE(last.ok) << last.archivePathOrReason.toStdString();
    }

    EXPECT_TRUE(QFileInfo::exists(hosts));
    EXPECT_TRUE(QFileInfo::exists(earlier));
    EXPECT_EQ(listedNames(world), (QStringList{QFileInfo(last.archivePathOrReason).fileName(),
                                               QFileInfo(earlier).fileName(), QFileInfo(hosts).fileName()}));
}

}  // namespace
