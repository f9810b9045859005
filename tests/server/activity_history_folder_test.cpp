// The history of many servers on disk: an event rewrites its own server's
// file alone, a damaged file costs its own server's history alone, and the
// single file of earlier versions is carried over whole, once.
#include "server/activity_history.h"
#include "support/file_size_limit.h"

#include <QCryptographicHash>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

using Events = QList<ActivityHistory::Event>;

const QDateTime kStart(QDate(2026, 12, 14), QTime(4, 0));

// Padded to four digits, so that 42 gives D:/servers/island-0042 and no name below 10000 is the
// beginning of another. The forward slashes matter as well: JSON would double a backslash, and the
// raw search for spelledInFile() would then miss the name.
std::string serverDir(int server)
{
    return QStringLiteral("D:/servers/island-%1").arg(server, 4, 10, QLatin1Char('0')).toStdString();
}

// How the name of a server is spelled in a file that holds it.
QByteArray spelledInFile(int server) { return QByteArray::fromStdString(serverDir(server)) + '"'; }

QByteArray contentOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Opening for writing alone truncates, so nothing of an earlier, longer content is left behind.
// The QFile closes on return, which hands the bytes to the system before a history is opened on
// them.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The history of every server as the single file of earlier versions held it.
QByteArray singleFile(const std::map<std::string, Events> &servers,
                      QJsonDocument::JsonFormat format = QJsonDocument::Indented)
{
    QJsonArray all;
    for (const auto &[directory, events] : servers) {
        QJsonArray kept;
        for (const ActivityHistory::Event &event : events) {
            // The milliseconds have to be in the text: earlierServers() has an event 1500 ms
            // before kStart, at 03:59:58.500, which would come back as a whole second and compare
            // unequal without them.
            kept.append(QJsonObject{{QStringLiteral("time"), event.time.toString(Qt::ISODateWithMs)},
                                    {QStringLiteral("what"), event.what},
                                    {QStringLiteral("reason"), event.reason}});
        }
        all.append(QJsonObject{{QStringLiteral("installDir"), QString::fromStdString(directory)},
                               {QStringLiteral("events"), kept}});
    }
    return QJsonDocument(QJsonObject{{QStringLiteral("servers"), all}}).toJson(format);
}

// `count` events, newest first.
Events eventsOf(int server, int count)
{
    Events events;
    // Each event is a second older than the one before it, and its reason names server and
    // position, such as "run 1.0" and "run 1.1", so an event that is lost, doubled or put under
    // another server makes a comparison fail.
    for (int i = 0; i < count; ++i)
        events.append({kStart.addSecs(-i), QStringLiteral("Started"), QStringLiteral("run %1.%2").arg(server).arg(i)});
    return events;
}

// Gives each test a folder of its own, removed with the fixture. Tests pass just the path of the
// single file to ActivityHistory and find the servers' files by searching, so they don't depend on
// how those files are named or where in the folder they lie.
class HistoryFolder : public ::testing::Test {
protected:
    QString file() const { return m_dir.filePath(QStringLiteral("activity-history.json")); }

    // Every file the history keeps, wherever it keeps them.
    QStringList keptFiles() const
    {
        QStringList files;
        QDirIterator each(m_dir.path(), QDir::Files, QDirIterator::Subdirectories);
        while (each.hasNext())
            files.append(each.next());
        return files;
    }

    // Finds a server's file by its content, since the name of the file isn't known here. The
    // search is of raw bytes with no parsing, so it has to run before a test damages the file: a
    // damaged one may no longer spell the server's name.
    QStringList filesHolding(int server) const
    {
        QStringList holding;
        for (const QString &path : keptFiles()) {
            if (contentOf(path).contains(spelledInFile(server)))
                holding.append(path);
        }
        return holding;
    }

private:
    QTemporaryDir m_dir;
};

TEST_F(HistoryFolder, AnEventRewritesTheFileOfItsServerAlone)
{
    constexpr int servers = 100;
    ActivityHistory history(file());
    for (int server = 0; server < servers; ++server) {
        for (int i = 0; i < 3; ++i)
            history.record(serverDir(server), QStringLiteral("Started"), QString::number(i), kStart.addSecs(i));
    }
    // Each file dated an hour back, so that any write of it shows.
    const QDateTime before = QDateTime::currentDateTime().addSecs(-3600);
    std::map<QString, QByteArray> hashes;
    for (const QString &path : keptFiles()) {
        QFile kept(path);
        ASSERT_TRUE(kept.open(QIODevice::ReadWrite) && kept.setFileTime(before, QFileDevice::FileModificationTime));
        hashes[path] = QCryptographicHash::hash(contentOf(path), QCryptographicHash::Sha256);
    }

    history.record(serverDir(42), QStringLiteral("Crashed"), QStringLiteral("exit code 3"), kStart.addSecs(10));
    ASSERT_TRUE(history.writeFailure().isEmpty()) << history.writeFailure().toStdString();

    QStringList written;
    for (const QString &path : keptFiles()) {
        // A file counts as written if it is new, carries another date or has other bytes. The date
        // catches a rewrite with the same bytes, which the hash can't see. contains() comes first
        // because hashes[path] would add an entry for an unknown path.
        if (!hashes.contains(path) || QFileInfo(path).lastModified() != before ||
            QCryptographicHash::hash(contentOf(path), QCryptographicHash::Sha256) != hashes[path])
            written.append(path);
    }
    ASSERT_EQ(written.size(), 1) << written.join(QLatin1Char(' ')).toStdString();
    const QByteArray content = contentOf(written.front());
    EXPECT_TRUE(content.contains(spelledInFile(42)));
    QStringList othersWritten;
    for (int server = 0; server < servers; ++server) {
        // One written file isn't proof enough: a file shared by several servers would pass the
        // count above as well, so the content is searched for the other 99 names.
        if (server != 42 && content.contains(spelledInFile(server)))
            othersWritten.append(QString::fromStdString(serverDir(server)));
    }
    EXPECT_TRUE(othersWritten.isEmpty()) << othersWritten.size() << " others, "
                                         << othersWritten.join(' ').toStdString();
    EXPECT_EQ(ActivityHistory(file()).of(serverDir(42)).size(), 4);
}

TEST_F(HistoryFolder, AThousandServersOfTwoHundredEventsAreReadBackWholeAfterARestart)
{
    constexpr int servers = 1000;
    std::map<std::string, Events> all;
    for (int server = 0; server < servers; ++server) {
        Events events;
        for (int i = 0; i < ActivityHistory::kKeptPerServer; ++i)
            events.append({kStart.addSecs(-i), QStringLiteral("Ready"), QString()});
        all[serverDir(server)] = events;
    }
    // Short events, so that an earlier version could read them all from its single file.
    const QByteArray compact = singleFile(all, QJsonDocument::Compact);
    // A precondition of the test: past 16 MiB, 16777216 bytes, the single file might be refused
    // for its size, and the counts below would say nothing about the carry-over.
    ASSERT_LE(compact.size(), qint64(16) << 20);
    ASSERT_TRUE(writeFile(file(), compact));
    {
        ActivityHistory history(file());
        // This server is already full, so the new event pushes its oldest out and the length stays
        // at kKeptPerServer. That is why server 0 is counted as whole below like the others.
        history.record(serverDir(0), QStringLiteral("Crashed"), QStringLiteral("exit code 3"), kStart.addSecs(1));
        ASSERT_TRUE(history.writeFailure().isEmpty()) << history.writeFailure().toStdString();
    }

    const ActivityHistory reread(file());
    int whole = 0;
    for (int server = 0; server < servers; ++server)
        whole += reread.of(serverDir(server)).size() == ActivityHistory::kKeptPerServer ? 1 : 0;
    EXPECT_EQ(whole, servers);
    EXPECT_EQ(reread.of(serverDir(0)).value(0).what, QStringLiteral("Crashed"));
    EXPECT_EQ(reread.of(serverDir(999)), all[serverDir(999)]);
}

struct Damage {
    const char *name;
    // What is left of the file.
    QByteArray (*left)(const QByteArray &content);
};

void PrintTo(const Damage &damage, std::ostream *out) { *out << damage.name; }

class DamagedServerFile : public HistoryFolder, public ::testing::WithParamInterface<Damage> {};

TEST_P(DamagedServerFile, LosesThatServersHistoryAloneAndIsKeptAside)
{
    {
        ActivityHistory history(file());
        for (int server = 1; server <= 3; ++server) {
            history.record(serverDir(server), QStringLiteral("Started"), QStringLiteral("by the host"), kStart);
            history.record(serverDir(server), QStringLiteral("Ready"), {}, kStart.addSecs(60));
        }
    }
    // Looked up while the file is intact. There has to be exactly one, or the damage below might
    // miss a second copy from which the history could be restored.
    const QStringList holding = filesHolding(2);
    ASSERT_EQ(holding.size(), 1);
    const QByteArray left = GetParam().left(contentOf(holding.front()));
    ASSERT_TRUE(writeFile(holding.front(), left));

    {
        ActivityHistory history(file());
        EXPECT_TRUE(history.of(serverDir(2)).isEmpty());
        EXPECT_EQ(history.of(serverDir(1)).size(), 2);
        EXPECT_EQ(history.of(serverDir(3)).size(), 2);
        EXPECT_EQ(history.setAsideFile(), holding.front() + QStringLiteral(".unreadable"));
        EXPECT_EQ(contentOf(holding.front() + QStringLiteral(".unreadable")), left);
        history.record(serverDir(2), QStringLiteral("Started"), QStringLiteral("again"), kStart.addSecs(120));
        ASSERT_TRUE(history.writeFailure().isEmpty()) << history.writeFailure().toStdString();
    }
    const ActivityHistory reread(file());
    EXPECT_EQ(reread.of(serverDir(2)),
              (Events{{kStart.addSecs(120), QStringLiteral("Started"), QStringLiteral("again")}}));
    EXPECT_EQ(reread.of(serverDir(1)).size(), 2);
    EXPECT_EQ(reread.of(serverDir(3)).size(), 2);
    // The .unreadable file is still in the folder, but it must not be taken for a server's file at
    // the next start and set aside a second time.
    EXPECT_TRUE(reread.setAsideFile().isEmpty());
}

// The four cases fail at different points: half a JSON text, no text, zero bytes of the original
// length, and valid JSON without an installDir, which parses but can't be given to a server. The
// case names end up in the test names, where GoogleTest accepts letters, digits and underscores
// alone.
INSTANTIATE_TEST_SUITE_P(
    Files, DamagedServerFile,
    ::testing::Values(Damage{"TornHalfway", [](const QByteArray &content) { return content.left(content.size() / 2); }},
                      Damage{"Emptied", [](const QByteArray &) { return QByteArray(); }},
                      Damage{"Overwritten", [](const QByteArray &content) { return QByteArray(content.size(), '\0'); }},
                      Damage{"NamingNoServer", [](const QByteArray &) { return QByteArray(R"({"events": []})"); }}),
    [](const auto &info) { return std::string(info.param.name); });

// Three servers as the single file of earlier versions kept them: one full,
// one with texts of every script, one with a single event.
std::map<std::string, Events> earlierServers()
{
    // The texts need JSON escapes for the quotes, the newline and the backslashes of the third
    // directory, and one character takes two UTF-16 units, so a carry-over that copies text
    // carelessly is noticed.
    return {{serverDir(1), eventsOf(1, ActivityHistory::kKeptPerServer)},
            {serverDir(2),
             {{kStart, QStringLiteral("Crashed"), QString::fromUtf8("終了コード 3 \U0001F525 \"quoted\"\nnext line")},
              {kStart.addSecs(-60), QStringLiteral("Started"), QString::fromUtf8("по расписанию")}}},
            {"C:\\ark\\center", {{kStart.addMSecs(-1500), QStringLiteral("Stopped"), QStringLiteral("by the host")}}}};
}

TEST_F(HistoryFolder, TheSingleFileOfEarlierVersionsIsCarriedOverWholeAndThenNotReadAgain)
{
    const std::map<std::string, Events> earlier = earlierServers();
    const QByteArray original = singleFile(earlier);
    ASSERT_TRUE(writeFile(file(), original));
    {
        ActivityHistory history(file());
        for (const auto &[directory, events] : earlier)
            EXPECT_EQ(history.of(directory), events) << directory;
        EXPECT_TRUE(history.writeFailure().isEmpty()) << history.writeFailure().toStdString();
        EXPECT_TRUE(history.setAsideFile().isEmpty());
    }
    EXPECT_FALSE(QFileInfo::exists(file()));
    EXPECT_EQ(contentOf(file() + QStringLiteral(".carried-over")), original);

    {
        ActivityHistory history(file());
        for (const auto &[directory, events] : earlier)
            EXPECT_EQ(history.of(directory), events) << directory;
        history.record(serverDir(2), QStringLiteral("Ready"), {}, kStart.addSecs(30));
    }
    const ActivityHistory reread(file());
    Events second = earlier.at(serverDir(2));
    // Newest first, so the event recorded last goes to the front. The server had two events
    // before, far from the limit, so none falls out and three are expected.
    second.prepend({kStart.addSecs(30), QStringLiteral("Ready"), QString()});
    EXPECT_EQ(reread.of(serverDir(2)), second);
    EXPECT_EQ(reread.of(serverDir(1)), earlier.at(serverDir(1)));
}

// A start that carried the servers over but could not rename the single file
// reads it again at the next start: what the servers' own files hold since wins.
TEST_F(HistoryFolder, ASingleFileLeftInPlaceBringsNoOlderEventsBack)
{
    const std::map<std::string, Events> earlier = earlierServers();
    ASSERT_TRUE(writeFile(file(), singleFile(earlier)));
    {
        ActivityHistory history(file());
        history.record(serverDir(1), QStringLiteral("Crashed"), QStringLiteral("exit code 3"), kStart.addSecs(1));
    }
    // Puts the folder into the state of a start whose rename failed. QFile::rename() doesn't
    // overwrite, so this also shows that the first start had moved the single file away.
    ASSERT_TRUE(QFile::rename(file() + QStringLiteral(".carried-over"), file()));

    const ActivityHistory reread(file());
    const Events first = reread.of(serverDir(1));
    ASSERT_EQ(first.size(), ActivityHistory::kKeptPerServer);
    EXPECT_EQ(first.front(),
              (ActivityHistory::Event{kStart.addSecs(1), QStringLiteral("Crashed"), QStringLiteral("exit code 3")}));
    // The crash took index 0 and moved the others up by one, so the last place, kKeptPerServer -
    // 1, now holds what was at kKeptPerServer - 2. The single file's oldest event, which was
    // pushed out, must not be merged back in.
    EXPECT_EQ(first.back(), earlier.at(serverDir(1)).at(ActivityHistory::kKeptPerServer - 2));
    EXPECT_EQ(reread.of(serverDir(2)), earlier.at(serverDir(2)));
}

// A full disk while the servers are carried over: the single file stays,
// and the next start carries over what is still missing.
TEST_F(HistoryFolder, ACarryOverThatCannotWriteEveryServerKeepsTheSingleFileForTheNextStart)
{
    if (!FileSizeLimit::available())
        GTEST_SKIP() << "needs a per-process file size limit";
    const std::map<std::string, Events> earlier = earlierServers();
    const QByteArray original = singleFile(earlier);
    ASSERT_TRUE(writeFile(file(), original));
    {
        // The full server's file is larger; the others fit.
        const FileSizeLimit full(4096);
        const ActivityHistory history(file());
        // A server whose file couldn't be written is still answered for in full from what was
        // read, so the failure shows in writeFailure() and not as a gap in the history.
        for (const auto &[directory, events] : earlier)
            EXPECT_EQ(history.of(directory), events) << directory;
        EXPECT_FALSE(history.writeFailure().isEmpty());
    }
    EXPECT_EQ(contentOf(file()), original);

    // The block above has ended and the limit with it, so this start can write the full server's
    // file too, after which the single file may be renamed.
    const ActivityHistory next(file());
    for (const auto &[directory, events] : earlier)
        EXPECT_EQ(next.of(directory), events) << directory;
    EXPECT_TRUE(next.writeFailure().isEmpty()) << next.writeFailure().toStdString();
    EXPECT_FALSE(QFileInfo::exists(file()));
    EXPECT_EQ(contentOf(file() + QStringLiteral(".carried-over")), original);
}

TEST_F(HistoryFolder, AServersFileHoldsItsNewestEventsAlone)
{
    ActivityHistory history(file());
    history.record(serverDir(1), QStringLiteral("Started"), {}, kStart);
    // Five more than are kept, with reasons from 0 to kKeptPerServer + 4. Reasons 0 to 4 are
    // pushed out, so the file begins with kKeptPerServer + 4 and ends with 5.
    for (int i = 0; i < ActivityHistory::kKeptPerServer + 5; ++i)
        history.record(serverDir(2), QStringLiteral("Started"), QString::number(i), kStart.addSecs(i));

    const QStringList holding = filesHolding(2);
    ASSERT_EQ(holding.size(), 1);
    const QJsonObject kept = QJsonDocument::fromJson(contentOf(holding.front())).object();
    EXPECT_EQ(kept.value(QStringLiteral("installDir")).toString().toStdString(), serverDir(2));
    const QJsonArray events = kept.value(QStringLiteral("events")).toArray();
    ASSERT_EQ(events.size(), ActivityHistory::kKeptPerServer);
    EXPECT_EQ(events.first().toObject().value(QStringLiteral("reason")).toString(),
              QString::number(ActivityHistory::kKeptPerServer + 4));
    EXPECT_EQ(events.last().toObject().value(QStringLiteral("reason")).toString(), QStringLiteral("5"));
    EXPECT_FALSE(contentOf(holding.front()).contains(spelledInFile(1)));
}

}  // namespace
