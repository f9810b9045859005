#include "app/console_channel.h"
#include "app/console_lines.h"
#include "app/console_view.h"
#include "app/home_page.h"

#include "support/home_page_driver.h"

#include <QApplication>
#include <QClipboard>
#include <QPointer>
#include <QScrollBar>
#include <QSignalSpy>
#include <QAbstractButton>
#include <QDialog>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

struct ChunkCase {
    const char *name;
    std::vector<QByteArray> chunks;
    QStringList expected;
};

void PrintTo(const ChunkCase &chunkCase, std::ostream *out) { *out << chunkCase.name; }

class ConsoleReaderTest : public ::testing::TestWithParam<ChunkCase> {};

TEST_P(ConsoleReaderTest, TurnsChunksIntoEntries)
{
    MyHomePage home;
    for (const QByteArray &chunk : GetParam().chunks)
        home.consoleChannel().write(chunk);
    QSignalSpy delivered(&home.consoleChannel(), &ConsoleChannel::chunkArrived);
    QTRY_COMPARE_WITH_TIMEOUT(delivered.size(), static_cast<qsizetype>(GetParam().chunks.size()), 5000);
    EXPECT_EQ(home.consoleLines().entries(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Chunks, ConsoleReaderTest,
    ::testing::Values(
        ChunkCase{"LineWithCrLf", {"Update state\r\n"}, {"Update state"}},
        ChunkCase{"CrLfAlone", {"\r\n"}, {""}},
        ChunkCase{"TwoLinesInOneChunk", {"one\r\ntwo\r\n"}, {"one\r\ntwo"}},
        ChunkCase{"CharacterSplitOverChunks", {"caf\xC3", "\xA9!"}, {"caf", QString::fromUtf8("é!")}},
        ChunkCase{"StrayByteDropsItsChunkOnly", {"bad \xFF byte", "good"}, {"good"}},
        ChunkCase{"MalformedChunkResetsDecoder", {"\xE3\x81", "\xFF", "ok"}, {"ok"}},
        ChunkCase{"UnicodeSpaceAndByteOrderMarkTrimmed",
                  {"\xEF\xBB\xBF\xE3\x80\x80 text\xC2\xA0\t"}, {"text"}},
        ChunkCase{"EmptyChunkAddsNothing", {"", "x"}, {"x"}},
        ChunkCase{"FourByteCharacterOverThreeChunks", {"\xF0\x9F", "\x98", "\x80 ok"}, {QString::fromUtf8("\xF0\x9F\x98\x80 ok")}},
        ChunkCase{"OverlongFormDropped", {"\xC0\xAF", "ok"}, {"ok"}},
        ChunkCase{"EncodedSurrogateDropped", {"\xED\xA0\x80", "ok"}, {"ok"}},
        ChunkCase{"IncompleteCharacterBeforeStrayByteDropped", {"\xE3\x81", "\x41", "ok"}, {"ok"}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(ConsoleReader, DropsChunksArrivingAfterTheHomeScreenHasGone)
{
    auto home = std::make_unique<MyHomePage>();
    QPointer<ConsoleChannel> channel = &home->consoleChannel();
    channel->write("late output");
    home.reset();
    QCoreApplication::processEvents();
    EXPECT_TRUE(channel.isNull());
}

TEST(ConsoleLines, ShowsOneRowPerLineOfText)
{
    ConsoleLines lines;
    lines.append(QStringLiteral("first"));
    lines.append(QStringLiteral("a\r\nb\rc\nd"));
    QTRY_COMPARE(lines.rowCount(), 5);
    QStringList rows;
    for (int row = 0; row < lines.rowCount(); ++row)
        rows.append(lines.row(row));
    EXPECT_EQ(rows, (QStringList{"first", "a", "b", "c", "d"}));
    EXPECT_EQ(lines.size(), 2);
}

}  // namespace

namespace {

TEST(ConsoleView, CopiesSelectedRowsAndNeverScrollsByItself)
{
    ConsoleLines lines;
    ConsoleView view(lines);
    view.resize(400, 200);
    view.show();
    for (int i = 0; i < 100; ++i)
        lines.append(QStringLiteral("line %1").arg(i));
    QTRY_COMPARE(lines.rowCount(), 100);
    EXPECT_EQ(view.verticalScrollBar()->value(), 0);
    EXPECT_GT(view.verticalScrollBar()->maximum(), 0);

    view.verticalScrollBar()->setValue(10);
    lines.append(QStringLiteral("first\nsecond"));
    QTRY_COMPARE(lines.rowCount(), 102);
    EXPECT_EQ(view.verticalScrollBar()->value(), 10);

    view.selectRows(100, 101);
    QTest::keySequence(&view, QKeySequence::Copy);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("first\nsecond"));
}

TEST(HomePage, StartsWithTheConsoleClosedAndTheActionsEnabled)
{
    MyHomePage home;
    home.show();
    EXPECT_FALSE(home.isConsoleVisible());
    EXPECT_FALSE(home.isBusy());
    ASSERT_TRUE(QTest::qWaitFor([&home] { return home.hasSettingsService(); }, 5000));
    for (const char *action : {"Settings", "Install Server", "Game Settings", "Run Server"}) {
        QAbstractButton *button = buttonLabelled(&home, QString::fromLatin1(action));
        ASSERT_TRUE(button) << action;
        EXPECT_TRUE(button->isEnabled()) << action;
        EXPECT_EQ(button->size(), QSize(150, 150)) << action;
    }
    QTest::mouseClick(buttonLabelled(&home, QStringLiteral("Open Console")), Qt::LeftButton);
    EXPECT_TRUE(home.isConsoleVisible());
    EXPECT_TRUE(home.findChild<ConsoleView *>()->isVisible());
    EXPECT_TRUE(home.consoleLines().entries().isEmpty());
    QTest::mouseClick(buttonLabelled(&home, QStringLiteral("Close Console")), Qt::LeftButton);
    EXPECT_FALSE(home.findChild<ConsoleView *>()->isVisible());
    EXPECT_TRUE(buttonLabelled(&home, QStringLiteral("Open Console"))->isVisible());
}

}  // namespace
