/*
 * Checks that following a growing log gives whole lines written after the start, whether the file
 * is appended to, truncated, renamed away or removed. A test takes the file's position, gathers
 * what linesArrived brings in one buffer, starts the follower, writes to a real file and runs the
 * event loop until the buffer equals the expected text. The position must be taken before the
 * writing, as it marks where new text begins. One table of writers serves two suites, one with the
 * default safety read and one with that read put off for an hour.
 */
#include "server/log_follower.h"

#include "support/thread_wake_ups.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <vector>

namespace {

// The file closes as the function returns, so the bytes have left QFile's buffer before the caller
// goes on. Append keeps what is there, while Truncate empties the file or makes a new one. A
// failed open ends this helper alone, not the test that called it.
void write(const QString &path, const QByteArray &bytes, QIODevice::OpenMode mode)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | mode));
    file.write(bytes);
}

// The expected bytes are the whole of what must arrive, compared for equality, so text from before
// the start would fail a row as surely as a missing line.
struct FollowCase {
    const char *name;
    // What the writer does once following has begun.
    std::function<void(const QString &path)> write;
    QByteArray expected;
};

// GoogleTest finds this by argument lookup and prints the row's name instead of the raw bytes of
// the struct.
void PrintTo(const FollowCase &followCase, std::ostream *out) { *out << followCase.name; }

class LogFollowing : public ::testing::TestWithParam<FollowCase> {};

TEST_P(LogFollowing, GivesWhatIsWrittenAfterTheStartInWholeLines)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("ShooterGame.log"));
    write(path, "written before the server started\n", QIODevice::Truncate);

    // The old line is already in the file here, so it lies before the position and must not reach
    // the buffer.
    LogFollower follower(path, FilePosition::of(path));
    QByteArray seen;
    QObject::connect(&follower, &LogFollower::linesArrived, &follower,
                     [&seen](const QByteArray &lines) { seen += lines; });
    follower.start();
    // Most writers finish before the event loop turns again, so the follower first meets their end
    // result inside the wait below.
    GetParam().write(path);

    EXPECT_TRUE(QTest::qWaitFor([&] { return seen == GetParam().expected; }, 5000)) << seen.toStdString();
}

// The rows start from a file that holds one line of 34 bytes, which is the size to compare their
// own writes with.
std::vector<FollowCase> writers()
{
    return {

        FollowCase{"AppendedLines", [](const QString &path) { write(path, "first\nsecond\n", QIODevice::Append); },
                   "first\nsecond\n"},
        FollowCase{"LineFinishedLater",
                   [](const QString &path) {
                       // No newline ends this piece, so it must be held back until the rest of the
                       // line is there.
                       write(path, "half a ", QIODevice::Append);
                       // Lets the event loop run once, which gives the follower a chance to read
                       // the unfinished piece by itself.
                       QTest::qWait(0);
                       // The newline completes "half a line"; "and a partial" has none after it
                       // and so is not expected.
                       write(path, "line\nand a partial", QIODevice::Append);
                   },
                   "half a line\n"},
        FollowCase{"TruncatedFile", [](const QString &path) { write(path, "after truncation\n", QIODevice::Truncate); },
                   "after truncation\n"},
        // Emptied and written past where the follower stood, all between two looks.
        FollowCase{"RewrittenLongerWithinOneLook",
                   [](const QString &path) {
                       // 52 bytes replace the 34, so the size alone looks like 18 bytes appended,
                       // and reading on from the old position would lose the start of the line.
                       write(path, "a new log, longer than the whole of the old one was\n", QIODevice::Truncate);
                   },
                   "a new log, longer than the whole of the old one was\n"},
        FollowCase{"RotatedFile",
                   [](const QString &path) {
                       // The rename comes first so that the write makes a second file instead of
                       // emptying the old one.
                       ASSERT_TRUE(QFile::rename(path, path + QStringLiteral(".backup")));
                       write(path, "rotated\n", QIODevice::Truncate);
                   },
                   "rotated\n"},
        // Longer than the file before it, so only the file's identity tells them apart.
        FollowCase{"RotatedFileGrownPastTheOld",
                   [](const QString &path) {
                       ASSERT_TRUE(QFile::rename(path, path + QStringLiteral(".backup")));
                       // 61 bytes against the old 34, so a check for a shrunken file would not
                       // notice the change.
                       write(path, QByteArray(60, 'r') + "\n", QIODevice::Truncate);
                   },
                   QByteArray(60, 'r') + "\n"},
        FollowCase{"RemovedAndCreatedAgain",
                   [](const QString &path) {
                       // The old file is gone altogether here, and the path names nothing until
                       // the next line makes it again with 14 bytes.
                       ASSERT_TRUE(QFile::remove(path));
                       write(path, "created again\n", QIODevice::Truncate);
                   },
                   "created again\n"}};
}

INSTANTIATE_TEST_SUITE_P(Writer, LogFollowing, ::testing::ValuesIn(writers()),
                         [](const auto &info) { return std::string(info.param.name); });

// With the safety read an hour away, only the system's word that the file or
// its folder changed can bring the text in time.
class LogFollowingOnNotice : public ::testing::TestWithParam<FollowCase> {};

// Far beyond the 5 second waits, so a periodic read cannot rescue a missed notice.
constexpr std::chrono::hours kNoSafetyRead{1};

TEST_P(LogFollowingOnNotice, GivesWhatIsWrittenWithoutWaitingForTheSafetyRead)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("ShooterGame.log"));
    write(path, "written before the server started\n", QIODevice::Truncate);

    LogFollower follower(path, FilePosition::of(path), nullptr, kNoSafetyRead);
    QByteArray seen;
    QObject::connect(&follower, &LogFollower::linesArrived, &follower,
                     [&seen](const QByteArray &lines) { seen += lines; });
    follower.start();
    GetParam().write(path);

    EXPECT_TRUE(QTest::qWaitFor([&] { return seen == GetParam().expected; }, 5000)) << seen.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Writer, LogFollowingOnNotice, ::testing::ValuesIn(writers()),
                         [](const auto &info) { return std::string(info.param.name); });

// The file put in the old one's place is the one whose writes are noticed from then on.
TEST(LogFollower, FollowsTheNewFileAfterARotationOnNoticeAlone)
{
    // No writer table here, as the steps need a wait between them to prove that the follower has
    // moved to the new file.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("ShooterGame.log"));
    write(path, "the old log\n", QIODevice::Truncate);
    LogFollower follower(path, FilePosition::of(path), nullptr, kNoSafetyRead);
    QByteArray seen;
    QObject::connect(&follower, &LogFollower::linesArrived, &follower,
                     [&seen](const QByteArray &lines) { seen += lines; });
    follower.start();

    ASSERT_TRUE(QFile::rename(path, path + QStringLiteral(".backup")));
    write(path, "rotated\n", QIODevice::Truncate);
    // Once this text is in, the follower has found the new file, and the two writes below test
    // what it listens to afterwards.
    ASSERT_TRUE(QTest::qWaitFor([&] { return seen == "rotated\n"; }, 5000)) << seen.toStdString();
    // Goes to the renamed file and must not appear: the final text holds "rotated" and "and on"
    // with nothing between them.
    write(path + QStringLiteral(".backup"), "late line of the old log\n", QIODevice::Append);
    write(path, "and on\n", QIODevice::Append);
    EXPECT_TRUE(QTest::qWaitFor([&] { return seen == "rotated\nand on\n"; }, 5000)) << seen.toStdString();
}

TEST(LogFollower, AFileThatAppearsLaterIsFollowedFromItsStartOnNoticeAlone)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("ShooterGame.log"));
    // The position is taken while there is no file, so the whole of a later one counts as new.
    LogFollower follower(path, FilePosition::of(path), nullptr, kNoSafetyRead);
    QByteArray seen;
    QObject::connect(&follower, &LogFollower::linesArrived, &follower,
                     [&seen](const QByteArray &lines) { seen += lines; });
    follower.start();
    write(path, "server started\n", QIODevice::Truncate);
    EXPECT_TRUE(QTest::qWaitFor([&] { return seen == "server started\n"; }, 5000)) << seen.toStdString();
    // The first write is noticed as a file appearing in its folder; this one changes a file
    // already there.
    write(path, "and ready\n", QIODevice::Append);
    EXPECT_TRUE(QTest::qWaitFor([&] { return seen == "server started\nand ready\n"; }, 5000)) << seen.toStdString();
}

// Before a server's first start its log's folder does not exist either.
TEST(LogFollower, AFileInAFolderMadeLaterIsFollowedOnNoticeAlone)
{
    // At the start just the temporary directory exists, with none of the three folders below it.
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("ShooterGame/Saved/Logs"));
    const QString path = folder + QStringLiteral("/ShooterGame.log");
    LogFollower follower(path, FilePosition::of(path), nullptr, kNoSafetyRead);
    QByteArray seen;
    QObject::connect(&follower, &LogFollower::linesArrived, &follower,
                     [&seen](const QByteArray &lines) { seen += lines; });
    follower.start();
    // Makes three levels at once, and the file follows before the event loop turns, so the log may
    // already be there when the first notice is handled.
    ASSERT_TRUE(QDir().mkpath(folder));
    write(path, "server started\n", QIODevice::Truncate);
    EXPECT_TRUE(QTest::qWaitFor([&] { return seen == "server started\n"; }, 5000)) << seen.toStdString();
    write(path, "and ready\n", QIODevice::Append);
    EXPECT_TRUE(QTest::qWaitFor([&] { return seen == "server started\nand ready\n"; }, 5000)) << seen.toStdString();
}

#if defined(Q_OS_LINUX)
// A server's log may be quiet for hours; following it must not wake the application meanwhile.
TEST(LogFollower, AQuietLogDoesNotWakeTheApplication)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("ShooterGame.log"));
    write(path, "a server that says nothing more\n", QIODevice::Truncate);
    // The default safety read applies here, so whatever it costs has to fit within the limit
    // below.
    LogFollower follower(path, FilePosition::of(path));
    follower.start();

    const long wakeUps = wakeUpsWhileTheEventLoopRuns(std::chrono::seconds(2));
    // A negative count would pass the upper limit, so it is ruled out first.
    ASSERT_GE(wakeUps, 0);
    // Looking every 200 ms would be ten.
    EXPECT_LE(wakeUps, 3);
}
#endif

TEST(LogFollower, AFileThatAppearsLaterIsFollowedFromItsStart)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("ShooterGame.log"));
    // As in the test on notice alone, but with the default safety read, so either way of finding
    // the file will do.
    LogFollower follower(path, FilePosition::of(path));
    QByteArray seen;
    QObject::connect(&follower, &LogFollower::linesArrived, &follower,
                     [&seen](const QByteArray &lines) { seen += lines; });
    follower.start();
    write(path, "server started\n", QIODevice::Truncate);
    EXPECT_TRUE(QTest::qWaitFor([&] { return seen == "server started\n"; }, 5000)) << seen.toStdString();
}

}  // namespace
