// A world with links in it: a map moved to another disk, a link whose disk is
// gone, one that leads back around itself, links to files and pipes.
#include "server/world_backup.h"

#include "platform/unzip.h"
#include "support/caught_result.h"
#include "support/world_fixture.h"

#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <system_error>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

struct Finished {
    bool ok = false;
    // The archive's path when `ok`, else the reason; look at `ok` before using it.
    QString archivePathOrReason;
    QStringList notes;
};

Finished backUp(const WorldFixture &world, int boundMs = 60000)
{
    WorldBackup backup(world.installDir(), {});
    // Connected before start(), so that no signal can be missed.
    QSignalSpy finished(&backup, &WorldBackup::finished);
    backup.start();
    if (!finished.wait(boundMs) || finished.size() != 1) {
        // ADD_FAILURE and a return, because the ASSERT macros cannot be used in a function that
        // returns a value. The caller gets `ok` false and an empty reason.
        ADD_FAILURE() << "the backup did not finish once within " << boundMs << " ms";
        return {};
    }
    return {caughtSuccess(finished[0][0]), caughtText(finished[0][0]), backup.notes()};
}

// Returns the files' contents by relative path, not their places on disk, because the directory
// they are unpacked to is removed on return.
QMap<QString, QByteArray> unpacked(const QString &archive)
{
    QTemporaryDir target;
    // The cast matters: shifting a 32-bit int by 40 is undefined.
    const UnzipResult result = unzip(archive, target.path(), {}, {qint64(1) << 40, qint64(1) << 40, 0});
    EXPECT_TRUE(result) << result.failure().reason.toStdString();
    return WorldFixture::filesUnder(target.path());
}

// False where this user may not make links (Windows without the privilege).
bool link(const QString &target, const QString &at)
{
    std::error_code error;
    // Windows tells links to directories from links to files. isDir() is false for a target that
    // does not exist, so a link to nowhere is made as a file link.
    if (QFileInfo(target).isDir())
        std::filesystem::create_directory_symlink(target.toStdString(), at.toStdString(), error);
    else
        std::filesystem::create_symlink(target.toStdString(), at.toStdString(), error);
    return !error;
}

struct Disks {
    WorldFixture world;
    // Another disk, where a host keeps what the world's disk has no room for.
    QTemporaryDir elsewhere;

    // Only builds the path and creates nothing, so a case can link to a place that is not there.
    QString outside(const QString &relative) const { return elsewhere.filePath(relative); }
};

struct LinkCase {
    const char *name;
    // Puts the links in place; false when this system cannot make them.
    std::function<bool(Disks &)> arrange;
    bool ok;
    // In the archive (ok) or in the reason (not ok).
    QMap<QString, QByteArray> archived;
    // %1 stands for the world's savedArks() and is filled in only for a failure's reason; on
    // success the text is looked for in the notes as it stands.
    QString saying;
};

void PrintTo(const LinkCase &c, std::ostream *out) { *out << c.name; }

class WorldBackupLinks : public ::testing::TestWithParam<LinkCase> {};

TEST_P(WorldBackupLinks, ArchiveTheWholeWorldOrSayWhyNot)
{
    Disks disks;
    // A plain map beside the links in every case, so a row that expects failure shows that one bad
    // link fails the backup even when another map could be archived.
    disks.world.writeWorldFile(QStringLiteral("ScorchedEarth_WP/ScorchedEarth_WP.ark"), "scorched");
    if (!GetParam().arrange(disks))
        GTEST_SKIP() << "this user cannot make links";

    const Finished result = backUp(disks.world);

    // Has to stop the test here, since what follows reads archivePathOrReason as a path or as a
    // reason by this flag.
    ASSERT_EQ(result.ok, GetParam().ok) << result.archivePathOrReason.toStdString();
    if (!result.ok) {
        EXPECT_TRUE(result.archivePathOrReason.contains(GetParam().saying.arg(disks.world.savedArks())))
            << result.archivePathOrReason.toStdString();
        // A failed backup must leave no archive behind that could be taken for a whole one.
        EXPECT_TRUE(disks.world.backups().isEmpty());
        return;
    }
    // The maps are compared whole, so a file too many in the archive fails the test just as a
    // missing one does. The plain map is added here, not in each row.
    QMap<QString, QByteArray> expected = GetParam().archived;
    expected.insert(QStringLiteral("ScorchedEarth_WP/ScorchedEarth_WP.ark"), "scorched");
    EXPECT_EQ(unpacked(result.archivePathOrReason), expected);
    EXPECT_TRUE(result.notes.join(QLatin1Char(' ')).contains(GetParam().saying))
        << result.notes.join(' ').toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Links, WorldBackupLinks,
    ::testing::Values(
        LinkCase{"AMapOnAnotherDiskIsBackedUp",
                 [](Disks &disks) {
                     WorldFixture::writeFile(disks.outside(QStringLiteral("TheIsland_WP/TheIsland_WP.ark")), "island");
                     WorldFixture::writeFile(disks.outside(QStringLiteral("TheIsland_WP/Players/1.arkprofile")), "p1");
                     return link(disks.outside(QStringLiteral("TheIsland_WP")),
                                 disks.world.savedArks() + QStringLiteral("/TheIsland_WP"));
                 },
                 true,
                 {{QStringLiteral("TheIsland_WP/TheIsland_WP.ark"), "island"},
                  {QStringLiteral("TheIsland_WP/Players/1.arkprofile"), "p1"}},
                 QString()},
        LinkCase{"AMapWhoseDiskIsGoneFailsTheBackup",
                 [](Disks &disks) {
                     // Nothing was written at the target, so the link leads nowhere, as it does
                     // when its disk is gone.
                     return link(disks.outside(QStringLiteral("TheIsland_WP")),
                                 disks.world.savedArks() + QStringLiteral("/TheIsland_WP"));
                 },
                 false,
                 {},
                 QStringLiteral("%1/TheIsland_WP is a link to ")},
        LinkCase{"ALinkBackAroundItselfFailsTheBackup",
                 [](Disks &disks) {
                     disks.world.writeWorldFile(QStringLiteral("TheIsland_WP/TheIsland_WP.ark"), "island");
                     // The link leads to a directory above itself: followed without a check,
                     // TheIsland_WP/up/TheIsland_WP/up would go on without end.
                     return link(disks.world.savedArks(), disks.world.savedArks() + QStringLiteral("/TheIsland_WP/up"));
                 },
                 false,
                 {},
                 QStringLiteral("%1/TheIsland_WP/up is a link to ")},
        LinkCase{"AFileOutsideTheWorldIsLeftOutWithANote",
                 [](Disks &disks) {
                     disks.world.writeWorldFile(QStringLiteral("TheIsland_WP/TheIsland_WP.ark"), "island");
                     // Two links to files with different ends: this one's target lies outside the
                     // world and must appear only in the notes, while alias.ark points at a file
                     // inside it and is archived with that file's bytes.
                     WorldFixture::writeFile(disks.outside(QStringLiteral("secret.txt")), "not the world's");
                     return link(disks.outside(QStringLiteral("secret.txt")),
                                 disks.world.savedArks() + QStringLiteral("/TheIsland_WP/secret.txt")) &&
                            link(disks.world.savedArks() + QStringLiteral("/TheIsland_WP/TheIsland_WP.ark"),
                                 disks.world.savedArks() + QStringLiteral("/TheIsland_WP/alias.ark"));
                 },
                 true,
                 {{QStringLiteral("TheIsland_WP/TheIsland_WP.ark"), "island"},
                  {QStringLiteral("TheIsland_WP/alias.ark"), "island"}},
                 QStringLiteral("TheIsland_WP/secret.txt (a link to ")}),
    [](const auto &info) { return std::string(info.param.name); });

#ifdef Q_OS_UNIX
// Opens the pipe at `path` for writing and closes it again, so that a reader
// waiting on it sees its end: the one way to free a backup that waits for ever.
void releaseReaders(const QString &path)
{
    // With O_NONBLOCK the open fails at once when nobody has the pipe open for reading; without it
    // this call would itself wait for a reader.
    const int writer = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_NONBLOCK);
    if (writer >= 0)
        ::close(writer);
}
#endif

TEST(WorldBackupPipes, APipeInTheWorldOrLinkedFromItIsLeftOutWithoutWaiting)
{
#ifndef Q_OS_UNIX
    GTEST_SKIP() << "needs named pipes in the file system";
#else
    Disks disks;
    disks.world.writeWorldFile(QStringLiteral("TheIsland_WP/TheIsland_WP.ark"), "island");
    const QString linkedPipe = disks.outside(QStringLiteral("pipe"));
    const QString pipeInTheWorld = disks.world.savedArks() + QStringLiteral("/TheIsland_WP/fifo");
    ASSERT_EQ(::mkfifo(QFile::encodeName(linkedPipe).constData(), 0600), 0);
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipeInTheWorld).constData(), 0600), 0);
    // isDir() is false for a pipe, so link() makes a file link. There is no skip here: a link that
    // cannot be made fails the test.
    ASSERT_TRUE(link(linkedPipe, disks.world.savedArks() + QStringLiteral("/TheIsland_WP/linked")));

    WorldBackup backup(disks.world.installDir(), {});
    QSignalSpy finished(&backup, &WorldBackup::finished);
    backup.start();
    // Kept before the loop below, which may let a stuck backup finish and so fill the spy after
    // all.
    const bool ended = finished.wait(10000);
    // Frees a backup stuck on a pipe before the assertions can return and destroy it. Both pipes
    // are opened in every round, as it may get past one and stop at the other; 100 rounds of 100
    // ms bound this at about 10 s.
    for (int tries = 0; tries < 100 && finished.isEmpty(); ++tries) {
        releaseReaders(linkedPipe);
        releaseReaders(pipeInTheWorld);
        finished.wait(100);
    }

    ASSERT_TRUE(ended) << "the backup waited on a pipe";
    ASSERT_EQ(finished.size(), 1);
    ASSERT_TRUE(caughtSuccess(finished[0][0])) << caughtText(finished[0][0]).toStdString();
    EXPECT_EQ(unpacked(caughtText(finished[0][0])),
              (QMap<QString, QByteArray>{{QStringLiteral("TheIsland_WP/TheIsland_WP.ark"), "island"}}));
    const QString notes = backup.notes().join(QLatin1Char(' '));
    // Both pipes must be named, the one in the world and the linked one, so that neither is left
    // out silently.
    EXPECT_TRUE(notes.contains(QStringLiteral("TheIsland_WP/fifo")) &&
                notes.contains(QStringLiteral("TheIsland_WP/linked")))
        << notes.toStdString();
#endif
}

}  // namespace
