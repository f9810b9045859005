/*
 * Follows console output from raw chunks to what the host sees. A channel's bytes are decoded into
 * entries, ConsoleLines splits these into rows and drops the oldest beyond its limit, and
 * ConsoleView and ConsolePanel show, copy, save and clear them. Output written to a channel or
 * appended to the lines arrives later through the event loop, so the tests wait for row counts
 * before they look. Clearing and scrolling take effect at once and are checked without a wait.
 */
#include "hosting/command_runner.h"
#include "console/console_channel.h"
#include "console/console_lines.h"
#include "app/console_panel.h"
#include "app/console_view.h"
#include "app/home_page.h"

#include "support/eventually.h"
#include "support/fake_child_control.h"
#include "support/home_page_driver.h"

#include <QApplication>
#include <QClipboard>
#include <QPointer>
#include <QScrollBar>
#include <QSignalSpy>
#include <QAbstractButton>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QPushButton>
#include <QHelpEvent>
#include <QToolTip>
#include <QCoreApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

// One run of the decoder: the chunks as they are written, and the entries that must come of them.
// A chunk may give no entry, so the two lists can differ in length.
struct ChunkCase {
    // Also becomes the test's name, so it has to be unique and made of letters, digits and
    // underscores.
    const char *name;
    std::vector<QByteArray> chunks;
    QStringList expected;
};

// Found by GoogleTest through the argument's type; without it a failure would print the raw bytes
// of the case.
void PrintTo(const ChunkCase &chunkCase, std::ostream *out) { *out << chunkCase.name; }

class ConsoleReaderTest : public ::testing::TestWithParam<ChunkCase> {};

TEST_P(ConsoleReaderTest, TurnsChunksIntoEntries)
{
    MyHomePage home;
    for (const QByteArray &chunk : GetParam().chunks)
        home.consoleChannel().write(chunk);
    // Made after the writes and still sees every chunk, because delivery waits for the event loop.
    QSignalSpy delivered(&home.consoleChannel(), &ConsoleChannel::chunkArrived);
    // Counts chunks, not entries: a dropped or empty chunk arrives too but adds no entry, so
    // waiting for entries could end too early or not at all.
    ASSERT_TRUE(eventuallyEquals([&] { return delivered.size(); }, static_cast<qsizetype>(GetParam().chunks.size())));
    EXPECT_EQ(home.consoleLines().entries(), GetParam().expected);
}

// A chunk ending inside a character hands the incomplete bytes to the next one: "caf\xC3" then
// "\xA9!" gives "caf" and "é!". A malformed chunk is dropped whole, together with bytes held from
// the one before: after "\xE3\x81", "\xFF" only the following "ok" remains. Prefixes that no
// continuation could make valid, such as "\xE0\x80", count as malformed at once and must not be
// held back, or they would spoil the good chunk after them. A lone line break gives an empty
// entry, while an empty chunk gives none.
INSTANTIATE_TEST_SUITE_P(
    Chunks, ConsoleReaderTest,
    ::testing::Values(
        ChunkCase{"LineWithCrLf", {"Update state\r\n"}, {"Update state"}}, ChunkCase{"CrLfAlone", {"\r\n"}, {""}},
        ChunkCase{"TwoLinesInOneChunk", {"one\r\ntwo\r\n"}, {"one\r\ntwo"}},
        ChunkCase{"CharacterSplitOverChunks", {"caf\xC3", "\xA9!"}, {"caf", QString::fromUtf8("é!")}},
        // A byte that no character begins with, at a chunk's end, is no incomplete character.
        ChunkCase{"StrayByteDropsItsChunkOnly", {"bad byte \xFF", "good"}, {"good"}},
        ChunkCase{"StrayByteInsideAChunk", {"bad \xFF byte", "good"}, {"good"}},
        ChunkCase{"EndsInOverlongLeadC0", {"bad \xC0", "good"}, {"good"}},
        ChunkCase{"EndsInLeadF8", {"bad \xF8", "good"}, {"good"}},
        ChunkCase{"EndsInOverlongPrefixE080", {"bad \xE0\x80", "good"}, {"good"}},
        ChunkCase{"EndsInSurrogatePrefixEDA0", {"bad \xED\xA0", "good"}, {"good"}},
        ChunkCase{"EndsInPrefixPastTheLastCodePoint", {"bad \xF4\x90", "good"}, {"good"}},
        ChunkCase{"EndsInAValidPrefix", {"ok \xF0\x9F\x98", "\x80"}, {"ok", QString::fromUtf8("\xF0\x9F\x98\x80")}},
        ChunkCase{"MalformedChunkResetsDecoder", {"\xE3\x81", "\xFF", "ok"}, {"ok"}},
        ChunkCase{"UnicodeSpaceAndByteOrderMarkTrimmed", {"\xEF\xBB\xBF\xE3\x80\x80 text\xC2\xA0\t"}, {"text"}},
        ChunkCase{"EmptyChunkAddsNothing", {"", "x"}, {"x"}},
        ChunkCase{"FourByteCharacterOverThreeChunks",
                  {"\xF0\x9F", "\x98", "\x80 ok"},
                  {QString::fromUtf8("\xF0\x9F\x98\x80 ok")}},
        ChunkCase{"OverlongFormDropped", {"\xC0\xAF", "ok"}, {"ok"}},
        ChunkCase{"EncodedSurrogateDropped", {"\xED\xA0\x80", "ok"}, {"ok"}},
        ChunkCase{"IncompleteCharacterBeforeStrayByteDropped", {"\xE3\x81", "\x41", "ok"}, {"ok"}}),
    [](const auto &info) { return std::string(info.param.name); });

// A chunk already queued in the channel and a child's output read after the screen
// has gone must both touch nothing of it: a use after free fails the test under
// AddressSanitizer, and the output must not turn up in another home screen.
TEST(ConsoleReader, DropsChunksArrivingAfterTheHomeScreenHasGone)
{
    FakeChild child;
    child.setOutput("late output\r\n");
    // Outlives the run, whereas the channel the run writes to goes with the other home screen. It
    // is also where misdirected output would turn up.
    MyHomePage remaining;
    auto home = std::make_unique<MyHomePage>();
    home->consoleChannel().write("queued output");
    bool finished = false;
    runToConsole({HARBRIX_FAKE_CHILD, {}}, &home->consoleChannel(), &remaining,
                 [&finished](const Result<Done> &) { finished = true; });
    // No events are processed between the write and this, so the queued chunk is still undelivered
    // when its receiver goes.
    home.reset();

    // Waits for the child to be gone as well as for the callback, so that no output is left to
    // arrive after the checks.
    ASSERT_TRUE(QTest::qWaitFor([&finished] { return finished && runningChildren() == 0; }, 10000));
    EXPECT_TRUE(child.hasRun());
    // Runs what is still queued, so that a late delivery would show up in the count below.
    QCoreApplication::processEvents();
    EXPECT_EQ(remaining.consoleLines().size(), 0);
}

// Entries of 1,000 bytes, so that the few bytes of bookkeeping per entry hardly count.
QString wideEntry(const QString &name) { return name + QString(1000, u'.'); }

TEST(ConsoleLines, DropsTheOldestEntriesBeyondItsHistoryWithOneRowSayingSo)
{
    // The limit is 102,400 bytes. An entry such as "entry 299" with its dots has 1,009 characters,
    // so about 101 fit and 300 are sure to overflow it.
    ConsoleLines lines(nullptr, 100 * 1024);
    for (int i = 0; i < 300; ++i)
        lines.append(wideEntry(QStringLiteral("entry %1").arg(i)));
    ASSERT_TRUE(
        eventuallyEquals([&] { return lines.row(lines.rowCount() - 1); }, wideEntry(QStringLiteral("entry 299"))));

    QStringList entries = lines.entries();
    ASSERT_GT(entries.size(), 50);
    EXPECT_LT(entries.size(), 101);
    // Each entry is a single line and the notice takes one row, so rows and entries agree here;
    // with multi-line entries they would not.
    EXPECT_EQ(lines.rowCount(), entries.size());
    EXPECT_EQ(entries.first(), ConsoleLines::droppedOutputNotice());
    EXPECT_EQ(lines.row(0), ConsoleLines::droppedOutputNotice());
    // The newest entries, in order and without a gap.
    const qsizetype kept = entries.size() - 1;
    // Index 0 is the notice, so the kept entries start at 1. With 99 kept, index 1 must be entry
    // 300 - 99 + 1 - 1 = 201 and index 99 entry 299.
    for (qsizetype i = 1; i < entries.size(); ++i)
        EXPECT_EQ(entries[i], wideEntry(QStringLiteral("entry %1").arg(300 - kept + i - 1)));

    // Dropping again keeps the one notice row, and the newest entry stays however large.
    lines.append(QString(200 * 1024, u'x'));
    // This entry alone is twice the limit, so everything older goes and just the notice and the
    // entry itself stay.
    ASSERT_TRUE(eventuallyEquals([&] { return lines.rowCount(); }, 2));
    EXPECT_EQ(lines.entries(), (QStringList{ConsoleLines::droppedOutputNotice(), QString(200 * 1024, u'x')}));
}

TEST(ConsoleLines, ClearRemovesEveryRowAndTheNoticeOfDroppedOutput)
{
    ConsoleLines lines(nullptr, 10 * 1024);
    QSignalSpy removed(&lines, &ConsoleLines::rowsRemoved);
    for (int i = 0; i < 30; ++i)
        lines.append(wideEntry(QString::number(i)));
    ASSERT_TRUE(eventuallyEquals([&] { return lines.row(0); }, ConsoleLines::droppedOutputNotice()));
    const int shown = lines.rowCount();
    // Forgets the removals made while the history overflowed, so that the count below is of the
    // clear alone.
    removed.clear();

    lines.clear();
    EXPECT_EQ(lines.rowCount(), 0);
    EXPECT_EQ(lines.size(), 0);
    ASSERT_EQ(removed.size(), 1);
    // The signal's first argument is the number of rows removed. It includes the notice, which is
    // a row like the others to a view keeping its position.
    EXPECT_EQ(removed.first().first().toInt(), shown);

    lines.append(QStringLiteral("after the clear"));
    // Exactly one row: a notice kept over the clear would make it two.
    ASSERT_TRUE(eventuallyEquals([&] { return lines.rowCount(); }, 1));
    EXPECT_EQ(lines.entries(), QStringList{QStringLiteral("after the clear")});
}

TEST(ConsoleLines, ShowsOneRowPerLineOfText)
{
    ConsoleLines lines;
    lines.append(QStringLiteral("first"));
    lines.append(QStringLiteral("a\r\nb\rc\nd"));
    // Text mode written twice over: each line once, no blank rows between them.
    lines.append(QStringLiteral("e\r\r\nf\r\r\r\ng\r\rh\n\ni"));
    // One row from the first entry, four from the second and six from the third.
    ASSERT_TRUE(eventuallyEquals([&] { return lines.rowCount(); }, 11));
    QStringList rows;
    for (int row = 0; row < lines.rowCount(); ++row)
        rows.append(lines.row(row));
    // Carriage returns in a row, with or without a line feed after them, make one break, while two
    // line feeds keep the blank row between "h" and "i".
    EXPECT_EQ(rows, (QStringList{"first", "a", "b", "c", "d", "e", "f", "g", "h", "", "i"}));
    EXPECT_EQ(lines.size(), 3);
}

}  // namespace

namespace {

// A view of 100 one-line entries, laid out and drawn.
class ConsoleViewOfHundredRows : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Too low for 100 rows, so that there is something to scroll.
        view.resize(400, 200);
        view.show();
        for (int i = 0; i < 100; ++i)
            lines.append(QStringLiteral("line %1").arg(i));
        ASSERT_TRUE(eventuallyEquals([&] { return lines.rowCount(); }, 100));
    }

    // Declared before the view, which refers to it, and so destroyed after it.
    ConsoleLines lines;
    ConsoleView view{lines};
};

TEST_F(ConsoleViewOfHundredRows, CopiesSelectedRowsAndNeverScrollsAwayFromWhatTheUserReads)
{
    EXPECT_GT(view.verticalScrollBar()->maximum(), 0);

    // Moves away from the newest rows, which ends following; the append below must then leave the
    // position alone.
    view.verticalScrollBar()->setValue(10);
    lines.append(QStringLiteral("first\nsecond"));
    // One entry of two lines adds two rows, numbered 100 and 101, which are the ones selected
    // next.
    ASSERT_TRUE(eventuallyEquals([&] { return lines.rowCount(); }, 102));
    EXPECT_EQ(view.verticalScrollBar()->value(), 10);

    view.selectRows(100, 101);
    QTest::keySequence(&view, QKeySequence::Copy);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("first\nsecond"));
}

// Once the host chose to follow the newest output, the console goes on
// following it across a Clear, a new run and a new view of it, until they scroll up.
TEST_F(ConsoleViewOfHundredRows, TheChoiceToFollowTheOutputHolds)
{
    // Scrolling up first is what brings the button out when the next line arrives; clicking it is
    // the choice under test.
    view.verticalScrollBar()->setValue(0);
    lines.append(QStringLiteral("one more"));
    auto *newOutput = view.findChild<QPushButton *>(QStringLiteral("newOutputButton"));
    ASSERT_TRUE(QTest::qWaitFor([newOutput] { return newOutput->isVisible(); }, 5000));
    QTest::mouseClick(newOutput, Qt::LeftButton);
    ASSERT_TRUE(view.isFollowingOutput());

    lines.clear();
    for (int i = 0; i < 100; ++i)
        lines.append(QStringLiteral("next run %1").arg(i));
    ASSERT_TRUE(eventuallyEquals([&] { return lines.rowCount(); }, 100));
    EXPECT_TRUE(view.isFollowingOutput());
    EXPECT_EQ(view.verticalScrollBar()->value(), view.verticalScrollBar()->maximum());
    // A view made just now starts out following, so the choice has to live outside the view that
    // took it. The same holds for ending it, checked below.
    EXPECT_TRUE(ConsoleView(lines).isFollowingOutput());

    view.verticalScrollBar()->setValue(0);
    EXPECT_FALSE(view.isFollowingOutput());
    EXPECT_FALSE(ConsoleView(lines).isFollowingOutput());
}

// A row wider than the console is not cut off for good: hovering shows it whole.
TEST_F(ConsoleViewOfHundredRows, ARowWiderThanTheViewShowsWholeOnHover)
{
    // The end mark sits past the visible width, so finding it in the tooltip proves that the row
    // is shown whole. Its angle brackets show whether the text is escaped.
    const QString wide = QStringLiteral("start ") + QString(300, QLatin1Char('w')) + QStringLiteral(" <end>");
    lines.append(wide);
    ASSERT_TRUE(eventuallyEquals([&] { return lines.rowCount(); }, 101));
    view.verticalScrollBar()->setValue(view.verticalScrollBar()->maximum());
    // Half a line above the bottom edge, which is inside the last row once scrolled to the end:
    // with a height of 200 and lines of 16 this is 200 - 8 - 1 = 191.
    const int lastRowY = view.viewport()->height() - view.fontMetrics().lineSpacing() / 2 - 1;

    QHelpEvent onWideRow(QEvent::ToolTip, QPoint(10, lastRowY), view.viewport()->mapToGlobal(QPoint(10, lastRowY)));
    QCoreApplication::sendEvent(view.viewport(), &onWideRow);
    ASSERT_TRUE(QTest::qWaitFor([] { return QToolTip::isVisible(); }, 2000));
    // Tooltips render rich text, so the row has to be escaped; unescaped, "<end>" would be taken
    // for markup and vanish.
    EXPECT_TRUE(QToolTip::text().contains(QStringLiteral("&lt;end&gt;"))) << QToolTip::text().toStdString();

    // Near the top edge lies one of the short rows, which fits the view, so the tooltip has to go
    // away again.
    QHelpEvent onNarrowRow(QEvent::ToolTip, QPoint(10, 2), view.viewport()->mapToGlobal(QPoint(10, 2)));
    QCoreApplication::sendEvent(view.viewport(), &onNarrowRow);
    EXPECT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 2000));
}

TEST(ConsoleView, KeepsTheRowsInViewInPlaceWhenOlderOutputIsDropped)
{
    ConsoleLines lines(nullptr, 100 * 1024);
    ConsoleView view(lines);
    view.resize(400, 200);
    view.show();
    for (int i = 0; i < 80; ++i)
        lines.append(wideEntry(QStringLiteral("entry %1").arg(i)));
    // 80 entries of about 1,008 characters stay under the limit of 102,400 bytes. Nothing is
    // dropped yet, and row 60 is still entry 60.
    ASSERT_TRUE(eventuallyEquals([&] { return lines.rowCount(); }, 80));
    view.verticalScrollBar()->setValue(60);
    view.selectRows(60, 61);

    // 40 more come to about 121,000 bytes, so roughly the oldest twenty are dropped. Entry 60
    // survives this but moves to a lower row number.
    for (int i = 80; i < 120; ++i)
        lines.append(wideEntry(QStringLiteral("entry %1").arg(i)));
    ASSERT_TRUE(
        eventuallyEquals([&] { return lines.row(lines.rowCount() - 1); }, wideEntry(QStringLiteral("entry 119"))));
    // Makes sure that output was really dropped; otherwise the checks below would pass without
    // testing anything.
    ASSERT_EQ(lines.row(0), ConsoleLines::droppedOutputNotice());
    ASSERT_LT(lines.rowCount(), 120);

    // The scroll bar counts rows, so its value has to fall by as many rows as were removed above
    // to keep the same entry on top.
    EXPECT_EQ(lines.row(view.verticalScrollBar()->value()), wideEntry(QStringLiteral("entry 60")));
    // The selection follows its entries in the same way rather than staying on rows 60 and 61.
    EXPECT_EQ(view.selectedText(),
              wideEntry(QStringLiteral("entry 60")) + u'\n' + wideEntry(QStringLiteral("entry 61")));
}

TEST(ConsoleView, FollowsNewOutputUntilTheUserScrollsUpAndThenOffersIt)
{
    ConsoleLines lines;
    ConsoleView view(lines);
    view.resize(400, 200);
    view.show();
    auto *newOutput = view.findChild<QAbstractButton *>(QStringLiteral("newOutputButton"));
    ASSERT_TRUE(newOutput);
    QScrollBar *bar = view.verticalScrollBar();
    const auto appendRows = [&lines](int count) {
        // Taken before appending, since the new rows arrive later and the wait needs the final
        // count.
        const int total = lines.rowCount() + count;
        for (int i = 0; i < count; ++i)
            lines.append(QStringLiteral("row"));
        // A failed ASSERT inside the lambda leaves only the lambda; the test goes on after it.
        ASSERT_TRUE(eventuallyEquals([&] { return lines.rowCount(); }, total));
    };

    // A console nobody has scrolled follows its output from the start.
    appendRows(3);
    EXPECT_FALSE(newOutput->isVisible()) << "new rows in view need no control";
    appendRows(100);
    EXPECT_FALSE(newOutput->isVisible());
    EXPECT_EQ(bar->value(), bar->maximum()) << "a console nobody scrolled stayed on its first rows";
    EXPECT_TRUE(view.isFollowingOutput());

    // Leaving the end stops the following, so the next rows must bring up the button and not move
    // the list.
    bar->setValue(0);
    appendRows(100);
    EXPECT_TRUE(newOutput->isVisible());
    EXPECT_EQ(newOutput->text(), QStringLiteral("new output ↓"));
    EXPECT_EQ(bar->value(), 0) << "the list moved away from what the user reads";

    QTest::mouseClick(newOutput, Qt::LeftButton);
    EXPECT_EQ(bar->value(), bar->maximum());
    EXPECT_FALSE(newOutput->isVisible());
    appendRows(20);
    EXPECT_EQ(bar->value(), bar->maximum()) << "stopped following the output";
    EXPECT_TRUE(view.isFollowingOutput());

    // One page up as the scroll bar itself does it, which shows that a small step away from the
    // end is enough to stop following.
    bar->triggerAction(QAbstractSlider::SliderPageStepSub);
    const int readingAt = bar->value();
    appendRows(20);
    EXPECT_EQ(bar->value(), readingAt) << "followed the output after the user scrolled up";
    EXPECT_TRUE(newOutput->isVisible());

    // Scrolling down to the newest rows by hand takes the control away.
    bar->triggerAction(QAbstractSlider::SliderToMaximum);
    EXPECT_FALSE(newOutput->isVisible());
}

TEST_F(ConsoleViewOfHundredRows, ClearingEmptiesTheViewAndItsSelection)
{
    view.verticalScrollBar()->setValue(50);
    view.selectRows(50, 55);

    lines.clear();
    // Checked straight after the clear: position, range and selection must not refer to rows that
    // are gone, not even until the next event.
    EXPECT_EQ(view.verticalScrollBar()->value(), 0);
    EXPECT_EQ(view.verticalScrollBar()->maximum(), 0);
    EXPECT_EQ(view.selectedText(), QString());
    EXPECT_FALSE(view.findChild<QAbstractButton *>(QStringLiteral("newOutputButton"))->isVisible());
}

TEST(HomePage, StartsWithTheConsoleClosedAndTheActionsEnabled)
{
    MyHomePage home;
    home.show();
    EXPECT_FALSE(home.isConsoleVisible());
    EXPECT_FALSE(home.isBusy());
    // The checks on the buttons start only after the settings service is there, so that they do
    // not meet a home screen still starting up.
    ASSERT_TRUE(QTest::qWaitFor([&home] { return home.hasSettingsService(); }, 5000));
    for (const char *action : {"Settings", "Install Server", "Game Settings", "Run Server"}) {
        QAbstractButton *button = buttonLabelled(&home, QString::fromLatin1(action));
        ASSERT_TRUE(button) << action;
        EXPECT_TRUE(button->isEnabled()) << action;
        EXPECT_EQ(button->size(), QSize(150, 150)) << action;
    }
    // The same action changes its label with the console's state, so it is looked up again under
    // each label.
    QTest::mouseClick(buttonLabelled(&home, QStringLiteral("Open Console")), Qt::LeftButton);
    EXPECT_TRUE(home.isConsoleVisible());
    EXPECT_TRUE(home.findChild<ConsoleView *>()->isVisible());
    EXPECT_TRUE(home.consoleLines().entries().isEmpty());
    QTest::mouseClick(buttonLabelled(&home, QStringLiteral("Close Console")), Qt::LeftButton);
    EXPECT_FALSE(home.findChild<ConsoleView *>()->isVisible());
    EXPECT_TRUE(buttonLabelled(&home, QStringLiteral("Open Console"))->isVisible());
}

}  // namespace

namespace {

// Opens the console of a shown home screen and fills it, so that each test starts with two entries
// in three rows and a panel whose buttons can be pressed.
class ConsolePanelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        home.show();
        QTest::mouseClick(buttonLabelled(&home, QStringLiteral("Open Console")), Qt::LeftButton);
        panel = home.findChild<ConsolePanel *>();
        ASSERT_TRUE(panel);
        // Stands in for the system's file dialog, which would block an unattended test. It counts
        // how often it is asked and answers with the path the test has set.
        panel->setSaveFileChooser([this](QWidget *) {
            ++choices;
            return chosenPath;
        });
        for (const QByteArray &chunk : {QByteArray("first\r\n"), QByteArray("サーバー\r\nsecond line\r\n")})
            home.consoleChannel().write(chunk);
        ASSERT_TRUE(eventuallyEquals([&] { return home.consoleLines().rowCount(); }, 3));
    }

    // Insists that the button is visible, since a click sent to a hidden one would test something
    // no user can do.
    void press(const QString &label) const
    {
        QAbstractButton *button = buttonLabelled(&home, label);
        ASSERT_TRUE(button && button->isVisible()) << label.toStdString();
        QTest::mouseClick(button, Qt::LeftButton);
    }

    MyHomePage home;
    ConsolePanel *panel = nullptr;
    QTemporaryDir folder;
    QString chosenPath;
    int choices = 0;
};

TEST_F(ConsolePanelTest, SavesTheConsoleAsUtf8TextWhereTheUserChooses)
{
    chosenPath = folder.filePath(QStringLiteral("console.txt"));
    press(QStringLiteral("Save as…"));
    // Saving is done by the time the press returns, so the file is opened without a wait.
    EXPECT_EQ(choices, 1);
    QFile saved(chosenPath);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    // A text file with the system's own line breaks, as its text editor expects.
#if defined(Q_OS_WIN)
    EXPECT_EQ(saved.readAll(), QByteArray("first\r\nサーバー\r\nsecond line\r\n"));
#else
    EXPECT_EQ(saved.readAll(), QByteArray("first\nサーバー\nsecond line\n"));
#endif
    // Still the two entries from SetUp: a successful save says nothing in the console, where its
    // message would end up in the next saved file.
    EXPECT_EQ(home.consoleLines().size(), 2) << "saving added to the console";
}

TEST_F(ConsolePanelTest, SavesNothingWhenTheUserCancels)
{
    // No path was set for the chooser, which is how a cancelled dialog answers.
    press(QStringLiteral("Save as…"));
    EXPECT_EQ(choices, 1);
    EXPECT_TRUE(QDir(folder.path()).isEmpty());
    EXPECT_EQ(home.consoleLines().size(), 2);
}

TEST_F(ConsolePanelTest, SaysInTheConsoleWhenTheFileCannotBeWritten)
{
    // The parent folder does not exist, and opening a file for writing does not create it, so the
    // save has to fail.
    chosenPath = folder.filePath(QStringLiteral("missing folder/console.txt"));
    press(QStringLiteral("Save as…"));
    const QStringList entries = home.consoleLines().entries();
    // The two entries from SetUp and the error after them. The reason for the failure follows the
    // last colon and is left open, as its wording depends on the system.
    ASSERT_EQ(entries.size(), 3);
    EXPECT_TRUE(entries[2].startsWith(QStringLiteral("Error: The console could not be saved to ") + chosenPath + ": "))
        << entries[2].toStdString();
}

TEST_F(ConsolePanelTest, ClearEmptiesTheConsoleAndLaterOutputShows)
{
    press(QStringLiteral("Clear"));
    EXPECT_EQ(home.consoleLines().rowCount(), 0);
    EXPECT_TRUE(home.consoleLines().entries().isEmpty());
    EXPECT_TRUE(home.isConsoleVisible());

    // Goes through the channel rather than the lines, which shows that clearing left the whole
    // path from chunk to row working.
    home.consoleChannel().write("after\r\n");
    ASSERT_TRUE(eventuallyEquals([&] { return home.consoleLines().rowCount(); }, 1));
    EXPECT_EQ(home.consoleLines().entries(), QStringList{QStringLiteral("after")});
}

TEST_F(ConsolePanelTest, KeepsCloseConsoleCentredWithItsNeighboursBesideIt)
{
    home.resize(900, 600);
    QAbstractButton *close = buttonLabelled(&home, QStringLiteral("Close Console"));
    QAbstractButton *clear = buttonLabelled(&home, QStringLiteral("Clear"));
    QAbstractButton *save = buttonLabelled(&home, QStringLiteral("Save as…"));
    ASSERT_TRUE(close && clear && save);
    // The new size reaches the panel through later layout events; measured before that, the
    // buttons would still be in their old places.
    ASSERT_TRUE(QTest::qWaitFor([this] { return panel->width() == home.width(); }, 5000))
        << panel->width() << " wide in a home screen " << home.width() << " wide";
    // Brings the buttons into the panel's coordinates, as positions relative to different parents
    // could not be compared.
    const auto inPanel = [this](const QWidget *button) {
        return QRect(button->mapTo(panel, QPoint()), button->size());
    };
    // One pixel of tolerance, because a centre is rounded when a width is even.
    EXPECT_NEAR(inPanel(close).center().x(), panel->rect().center().x(), 1);
    EXPECT_EQ(inPanel(clear).y(), inPanel(close).y());
    EXPECT_GT(inPanel(clear).left(), inPanel(close).right());
    EXPECT_GT(inPanel(save).left(), inPanel(clear).right());
    QTest::mouseClick(close, Qt::LeftButton);
    EXPECT_FALSE(home.isConsoleVisible());
}

}  // namespace
