/*
 * Checks that a LogFollower passes on what is written to a log after a given position, in whole
 * lines, while the file is appended to, emptied, replaced or created late. The order is the same
 * throughout: take the position, connect a collector, start the follower, then write. The
 * collector joins the text of the signals, so it does not matter how many of them the lines arrive
 * in.
 */
#include "server/log_follower.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace {

// The caller's mode decides between adding to the file and emptying it first. The file is closed
// on return, which puts the bytes where the follower can read them.
void write(const QString &path, const QByteArray &bytes, QIODevice::OpenMode mode)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | mode));
    file.write(bytes);
}

struct FollowCase {
    const char *name;
    // What the writer does once following has begun.
    std::function<void(const QString &path)> write;
    QByteArray expected;
};

void PrintTo(const FollowCase &followCase, std::ostream *out) { *out << followCase.name; }

class LogFollowing : public ::testing::TestWithParam<FollowCase> {};

TEST_P(LogFollowing, GivesWhatIsWrittenAfterTheStartInWholeLines)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("ShooterGame.log"));
    write(path, "written before the server started\n", QIODevice::Truncate);

    // The position is taken after the first text was written, so that text must not turn up in
    // what is seen.
    LogFollower follower(path, FilePosition::of(path));
    QByteArray seen;
    QObject::connect(&follower, &LogFollower::linesArrived, &follower,
                     [&seen](const QByteArray &lines) { seen += lines; });
    follower.start();
    GetParam().write(path);

    // Compares the whole collected text, so old text, a repeated line or an unfinished one in
    // front keeps it from matching.
    EXPECT_TRUE(QTest::qWaitFor([&] { return seen == GetParam().expected; }, 5000)) << seen.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Writer, LogFollowing,
    ::testing::Values(
        FollowCase{"AppendedLines", [](const QString &path) { write(path, "first\nsecond\n", QIODevice::Append); },
                   "first\nsecond\n"},
        FollowCase{"LineFinishedLater",
                   [](const QString &path) {
                       write(path, "half a ", QIODevice::Append);
                       // Lets the event loop run, so the follower gets a chance to meet the
                       // unfinished line. It has to hold that half back until the line end
                       // arrives.
                       QTest::qWait(0);
                       write(path, "line\nand a partial", QIODevice::Append);
                   },
                   "half a line\n"},
        FollowCase{"TruncatedFile", [](const QString &path) { write(path, "after truncation\n", QIODevice::Truncate); },
                   "after truncation\n"},
        // Emptied and written past where the follower stood, all between two looks.
        FollowCase{"RewrittenLongerWithinOneLook",
                   [](const QString &path) {
                       // The old text has 34 bytes and this one 52, so by size alone the file
                       // seems to have grown, and reading on from 34 would lose the beginning.
                       write(path, "a new log, longer than the whole of the old one was\n", QIODevice::Truncate);
                   },
                   "a new log, longer than the whole of the old one was\n"},
        FollowCase{"RotatedFile",
                   [](const QString &path) {
                       // Moves the old file aside, so the next write creates a different file
                       // under the same path.
                       ASSERT_TRUE(QFile::rename(path, path + QStringLiteral(".backup")));
                       write(path, "rotated\n", QIODevice::Truncate);
                   },
                   "rotated\n"},
        // Longer than the file before it, so only the file's identity tells them apart.
        FollowCase{"RotatedFileGrownPastTheOld",
                   [](const QString &path) {
                       ASSERT_TRUE(QFile::rename(path, path + QStringLiteral(".backup")));
                       // 61 bytes against the 34 of the old file.
                       write(path, QByteArray(60, 'r') + "\n", QIODevice::Truncate);
                   },
                   QByteArray(60, 'r') + "\n"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(LogFollower, AFileThatAppearsLaterIsFollowedFromItsStart)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("ShooterGame.log"));
    // There is no file yet when the position is taken, and the follower has to accept such a
    // position and read the later file from its first byte.
    LogFollower follower(path, FilePosition::of(path));
    QByteArray seen;
    QObject::connect(&follower, &LogFollower::linesArrived, &follower,
                     [&seen](const QByteArray &lines) { seen += lines; });
    follower.start();
    write(path, "server started\n", QIODevice::Truncate);
    EXPECT_TRUE(QTest::qWaitFor([&] { return seen == "server started\n"; }, 5000)) << seen.toStdString();
}

}  // namespace
