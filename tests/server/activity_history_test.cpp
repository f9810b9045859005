// The history file across restarts: what is written is always read back, and
// a file that cannot be read is kept aside, never overwritten.
#include "server/activity_history.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

// 16 MiB, 16777216 bytes. The cast comes first so that the shift is done in 64 bits, the type of
// the file sizes it is compared with.
constexpr qint64 kReadLimit = qint64(16) << 20;
const QDateTime kStart(QDate(2026, 12, 14), QTime(4, 0));

QByteArray contentOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

class ActivityHistoryFile : public ::testing::Test {
protected:
    QString file() const { return m_dir.filePath(QStringLiteral("activity-history.json")); }

private:
    QTemporaryDir m_dir;
};

TEST_F(ActivityHistoryFile, AnOversizedReasonIsCutAndEveryServersHistoryIsReadBack)
{
    // A crash's reason carries what the program printed last, which has no bound of its own.
    const QString huge = QStringLiteral("output ") + QString(17 << 20, QLatin1Char('x'));
    {
        ActivityHistory history(file());
        for (int i = 0; i < 150; ++i)
            history.record("C:\\ark\\island", QStringLiteral("Started"), QString::number(i), kStart.addSecs(i));
        history.record("C:\\ark\\center", QStringLiteral("Ready"), QStringLiteral("fine"), kStart);
        // The reason is more than 17 MiB of text, past the read limit on its own, so the file can
        // be read again only if the reason is cut before it is written.
        history.record("C:\\ark\\island", QStringLiteral("Crashed"), huge, kStart.addSecs(200));
        ASSERT_TRUE(history.writeFailure().isEmpty()) << history.writeFailure().toStdString();
    }
    EXPECT_LE(QFileInfo(file()).size(), kReadLimit);

    const ActivityHistory reread(file());
    const QList<ActivityHistory::Event> island = reread.of("C:\\ark\\island");
    ASSERT_EQ(island.size(), 151);
    EXPECT_EQ(island.front().what, QStringLiteral("Crashed"));
    // The mark U+2026 counts toward the limit: kMaxReasonLength - 1 units of the text are kept and
    // the mark takes the last place.
    EXPECT_EQ(island.front().reason.size(), ActivityHistory::kMaxReasonLength);
    EXPECT_TRUE(island.front().reason.startsWith(QStringLiteral("output xxx")));
    EXPECT_TRUE(island.front().reason.endsWith(QChar(0x2026)));
    EXPECT_EQ(island.back().reason, QStringLiteral("0"));
    EXPECT_EQ(reread.of("C:\\ark\\center").size(), 1);
    EXPECT_FALSE(QFileInfo::exists(file() + QStringLiteral(".unreadable")));
}

TEST_F(ActivityHistoryFile, AReasonIsNeverCutBetweenTheHalvesOfACharacter)
{
    // U+1F525 is two UTF-16 units; the cut falls between them without care.
    QString reason(ActivityHistory::kMaxReasonLength - 2, QLatin1Char('a'));
    // The first of these characters takes the indexes kMaxReasonLength - 2 and kMaxReasonLength -
    // 1. A plain cut that gives the last index to the ellipsis would keep the first half and lose
    // the second.
    for (int i = 0; i < 4; ++i)
        reason += QString::fromUcs4(U"\U0001F525");
    ActivityHistory history;
    history.record("C:\\ark", QStringLiteral("Crashed"), reason, kStart);
    const QString kept = history.of("C:\\ark").front().reason;
    EXPECT_LE(kept.size(), ActivityHistory::kMaxReasonLength);
    EXPECT_FALSE(kept.at(kept.size() - 2).isHighSurrogate());
    // Half a surrogate pair has no UTF-8 form and is replaced on the way out, so a text cut inside
    // a character wouldn't come back equal.
    EXPECT_EQ(QString::fromUtf8(kept.toUtf8()), kept);
}

// A file as large as the reader takes, written compact by hand or by an
// older version, grows when it is written again with its indentation: the
// oldest events give way so that it is still read at the next start.
TEST_F(ActivityHistoryFile, TheFileWrittenNeverExceedsWhatIsReadBack)
{
    const QString reason(ActivityHistory::kMaxReasonLength, QLatin1Char('r'));
    // Server and position together set the age: event(0, 5) is 5 s before kStart, event(1, 5) is
    // 1005 s before it. The step of 1000 keeps the servers' times apart as long as a server keeps
    // no more than 1000 events.
    auto event = [&reason](int server, int i) {
        // Newest first; each server's events older than the one before's.
        return QJsonObject{{QStringLiteral("time"), kStart.addSecs(-server * 1000 - i).toString(Qt::ISODateWithMs)},
                           {QStringLiteral("what"), QStringLiteral("Started")},
                           {QStringLiteral("reason"), reason}};
    };
    // Filled to within a few events of the limit.
    const qint64 eventSize = QJsonDocument(event(0, 0)).toJson(QJsonDocument::Compact).size() + 1;
    const qint64 serverSize = eventSize * ActivityHistory::kKeptPerServer + 64;
    QJsonArray servers;
    qint64 size = 16;
    int server = 0;
    for (; size < kReadLimit - 2 * eventSize; ++server) {
        // Takes a full server while there is room and otherwise what still fits, with 64 bytes set
        // aside for the server's own braces and directory. After a partly filled server less than
        // one event of room is left, so the loop ends.
        const qint64 fitting = std::min<qint64>(ActivityHistory::kKeptPerServer, (kReadLimit - size - 64) / eventSize);
        QJsonArray events;
        for (int i = 0; i < fitting; ++i)
            events.append(event(server, i));
        servers.append(QJsonObject{{QStringLiteral("installDir"), QStringLiteral("C:\\ark\\%1").arg(server)},
                                   {QStringLiteral("events"), events}});
        size += fitting == ActivityHistory::kKeptPerServer ? serverSize : fitting * eventSize + 64;
    }
    const QByteArray compact =
        QJsonDocument(QJsonObject{{QStringLiteral("servers"), servers}}).toJson(QJsonDocument::Compact);
    // Both bounds guard the sizes estimated above: within 64 KiB of the limit, so that the
    // indented form outgrows it, and not past it, or the file would be refused before the test
    // begins.
    ASSERT_GT(compact.size(), kReadLimit - (qint64(64) << 10));
    ASSERT_LE(compact.size(), kReadLimit);
    ASSERT_TRUE(writeFile(file(), compact));
    {
        ActivityHistory history(file());
        ASSERT_EQ(history.of("C:\\ark\\0").size(), ActivityHistory::kKeptPerServer);
        // This makes the history write everything again; the event itself replaces the server's
        // oldest, so the count stays the same.
        history.record("C:\\ark\\0", QStringLiteral("Crashed"), reason, kStart.addSecs(1));
        ASSERT_TRUE(history.writeFailure().isEmpty()) << history.writeFailure().toStdString();
    }
    EXPECT_LE(QFileInfo(file()).size(), kReadLimit);

    const ActivityHistory reread(file());
    // Server 0 holds the newest times, so none of its events give way to the size limit; the crash
    // pushed out just its own oldest.
    ASSERT_EQ(reread.of("C:\\ark\\0").size(), ActivityHistory::kKeptPerServer);
    EXPECT_EQ(reread.of("C:\\ark\\0").front().what, QStringLiteral("Crashed"));
    // The oldest events were the last server's.
    const QList<ActivityHistory::Event> last = reread.of(QStringLiteral("C:\\ark\\%1").arg(server - 1).toStdString());
    EXPECT_LT(last.size(), ActivityHistory::kKeptPerServer);
    EXPECT_FALSE(QFileInfo::exists(file() + QStringLiteral(".unreadable")));
}

struct UnreadableCase {
    const char *name;
    QByteArray content;
};

void PrintTo(const UnreadableCase &unreadable, std::ostream *out) { *out << unreadable.name; }

class UnreadableHistory : public ActivityHistoryFile, public ::testing::WithParamInterface<UnreadableCase> {};

TEST_P(UnreadableHistory, IsSetAsideAndAFreshHistoryIsKept)
{
    const QByteArray original = GetParam().content;
    ASSERT_TRUE(writeFile(file(), original));
    // One set aside before is kept too.
    ASSERT_TRUE(writeFile(file() + QStringLiteral(".unreadable"), "earlier"));
    {
        ActivityHistory history(file());
        EXPECT_TRUE(history.of("C:\\ark").isEmpty());
        // The name .unreadable is taken by the earlier file, so the next free one gets the number
        // 2, and neither file is written over.
        EXPECT_EQ(history.setAsideFile(), file() + QStringLiteral(".unreadable.2"));
        history.record("C:\\ark", QStringLiteral("Started"), QStringLiteral("by the host"), kStart);
        EXPECT_TRUE(history.writeFailure().isEmpty()) << history.writeFailure().toStdString();
    }
    // Comparing hashes keeps a failure's message short; one of the cases is larger than 16 MiB.
    EXPECT_EQ(QCryptographicHash::hash(contentOf(file() + QStringLiteral(".unreadable.2")), QCryptographicHash::Sha256),
              QCryptographicHash::hash(original, QCryptographicHash::Sha256));
    EXPECT_EQ(contentOf(file() + QStringLiteral(".unreadable")), "earlier");
    const ActivityHistory reread(file());
    EXPECT_EQ(reread.of("C:\\ark"),
              (QList<ActivityHistory::Event>{{kStart, QStringLiteral("Started"), QStringLiteral("by the host")}}));
    EXPECT_TRUE(reread.setAsideFile().isEmpty());
}

QByteArray tooLarge()
{
    // Valid JSON with one event: the spaces stand between tokens, where JSON allows them. They
    // alone fill the limit and the text around them goes past it, so the size is the one thing
    // that keeps the file from being read.
    QByteArray text = R"({"servers": [{"installDir": "C:\\ark", "events": [)";
    text += QByteArray(kReadLimit, ' ');
    text += R"({"time": "2026-12-14T04:00:00.000", "what": "Started", "reason": ""}]}]})";
    return text;
}

INSTANTIATE_TEST_SUITE_P(Files, UnreadableHistory,
                         ::testing::Values(UnreadableCase{"Garbage", QByteArray("\x01\x02 not json at all {")},
                                           UnreadableCase{"CutShort", QByteArray(R"({"servers": [ {"installDir": )")},
                                           UnreadableCase{"NotAnObject", QByteArray(R"([1, 2, 3])")},
                                           UnreadableCase{"LargerThanIsRead", tooLarge()}),
                         [](const auto &info) { return std::string(info.param.name); });

}  // namespace
