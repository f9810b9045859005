/*
 * Drives a ProcessStatusView over a ProcessRegistry of real child processes and checks what its
 * rows say and which widgets survive a change. The fixture's manual clock stamps the runs and is
 * moved by the tests, so minutes and hours pass without waiting. A change goes in through the
 * registry or a server's ServerOwner, and the view takes it up in the event loop, which is why the
 * tests process events or wait before they read labels. Widgets are compared by identity as well
 * as by text, since a change should reach its own row in place. Rows let go are deleted later, so
 * that deletion is forced before survivors are counted.
 */
#include "app/process_status_view.h"
#include "server/process_registry.h"
#include "server/process_run.h"
#include "server/server_owner.h"
#include "ui/usage_graph.h"

#include "support/fake_child_control.h"
#include "support/home_page_driver.h"
#include "support/manual_clock.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QLabel>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace std::chrono_literals;

// The status area's rows: its own widgets, one for each run it shows.
QList<QWidget *> rowsOf(const ProcessStatusView &view)
{
    // Direct children only, as the labels and buttons inside a row are widgets as well. A row
    // waiting for its deferred deletion is still a child and is counted.
    return view.findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
}

// A QPointer turns null when its widget is destroyed. A plain pointer would not show that, and a
// new widget might even get the same address.
template <typename Widget> QList<QPointer<Widget>> watched(const QList<Widget *> &widgets)
{
    QList<QPointer<Widget>> pointers;
    for (Widget *widget : widgets)
        pointers.append(widget);
    return pointers;
}

// Deletes what waits to be deleted, as the event loop does once a turn is over.
void deleteWhatWasLetGo() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

// A status area over servers that run until they are ended: real processes
// that the registry follows, stamped by a clock that the test moves.
class ProcessStatusViewTest : public ::testing::Test {
protected:
    // The children stay alive for 60 seconds of real time, so they run until a test ends them. The
    // registry gets the same clock as the runs, so its times agree with theirs.
    void SetUp() override
    {
        child.setWaitAfterOutput(60s);
        processes.setClock(clock);
    }

    void TearDown() override
    {
        // The children would otherwise go on for the rest of their minute. The wait that follows
        // lets the registry see them end before it is destroyed.
        for (const ProcessRegistry::Entry &entry : processes.entries()) {
            if (entry.run && entry.run->isRunning())
                entry.run->endByForce();
        }
        EXPECT_TRUE(QTest::qWaitFor([this] { return !processes.hasRunning(); }, 10000));
    }

    // Starts a server of its own folder, `name` below the test's.
    int startServer(const QString &name)
    {
        // The run gets the test's clock for its start time, and the registry as parent, which then
        // owns it.
        auto *run = new ProcessRun(CommandLine{HARBRIX_FAKE_CHILD, {}}, ProcessOutput::Pipe, clock);
        run->setParent(&processes);
        run->start();
        return processes.add(run, ProcessRegistry::Kind::Server, dir.filePath(name).toStdString());
    }

    QList<int> startServers(int count)
    {
        // The ids are in the order of starting, with folders "server-0", "server-1" and so on.
        // Tests use the same index for an id and for its row.
        QList<int> ids;
        for (int i = 0; i < count; ++i)
            ids.append(startServer(QStringLiteral("server-%1").arg(i)));
        return ids;
    }

    // Clock counts from the same epoch as QDateTime, in milliseconds here, so a local date and
    // time can be turned into a clock time.
    static Clock::TimePoint at(const QDateTime &time)
    {
        return Clock::TimePoint(std::chrono::milliseconds(time.toMSecsSinceEpoch()));
    }

    // Members are destroyed in reverse order, so the registry goes first, while the clock it
    // refers to and the folder still exist.
    FakeChild child;
    QTemporaryDir dir;
    // Starting at 04:00 local time makes times of day predictable: a restart at 07:12 lies 3 h 12
    // min ahead.
    ManualClock clock{at(QDateTime(QDate(2026, 12, 14), QTime(4, 0)))};
    ProcessRegistry processes;
};

// More servers than the area shows ended runs: every running one has its row.
constexpr int kServers = 12;

TEST_F(ProcessStatusViewTest, ServersAddedInOneTurnLeaveOneRowEach)
{
    ProcessStatusView view(processes);
    view.show();

    startServers(kServers);

    // Counted before the event loop has had a turn: rows that were made and replaced while the
    // servers were added would still be children and raise the number above 12.
    EXPECT_EQ(rowsOf(view).size(), kServers);
    deleteWhatWasLetGo();
    // The same count after the deletions shows that no row had been waiting to go.
    EXPECT_EQ(rowsOf(view).size(), kServers);
    QCoreApplication::processEvents();
    // The texts are read after a turn of the event loop, when the view has brought its rows up to
    // date.
    EXPECT_EQ(labelsOf(&view).count(QStringLiteral("Starting… (0 min)")), kServers) << labelsOf(&view).toStdString();
}

// A change to one of several runs and its expected effect on that run's row; the test checks that
// the other rows are left alone.
struct RowChange {
    const char *name;
    // How many servers run before the change. It decides whether an ended run keeps its row: with
    // 4 it does, with 12 it has to make room.
    int servers;
    // Changes the run `id` of `processes`.
    std::function<void(ProcessRegistry &processes, int id)> change;
    // What its row says once the change has reached it; nothing: the row has gone.
    QString said;
};

// GoogleTest prints the parameter with this in its messages; without it the struct would appear as
// raw bytes.
void PrintTo(const RowChange &change, std::ostream *out) { *out << change.name; }

// Only asks the process to end. The registry learns of it later through the event loop, so callers
// have to wait for the effect.
void endByForce(ProcessRegistry &processes, int id) { processes.entry(id)->run->endByForce(); }

// Joins the fixture with a parameter; TestWithParam cannot be used, as it would bring in a second
// Test base.
class ChangeOfOneRow : public ProcessStatusViewTest, public ::testing::WithParamInterface<RowChange> {};

TEST_P(ChangeOfOneRow, LeavesEveryOtherRowTheWidgetItWas)
{
    const RowChange &change = GetParam();
    ProcessStatusView view(processes);
    view.show();
    const QList<int> ids = startServers(change.servers);
    // Lets the view settle first, so that widgets replaced during the start are not taken for part
    // of the state before the change.
    QCoreApplication::processEvents();
    deleteWhatWasLetGo();
    const QList<QWidget *> before = rowsOf(view);
    ASSERT_EQ(before.size(), change.servers);
    // The first label found in each row, which holds the run's folder and state.
    QList<QPointer<QLabel>> texts;
    for (QWidget *row : before)
        texts.append(row->findChild<QLabel *>());
    const QList<QPointer<QWidget>> rows = watched(before);
    // A row from the middle has neighbours on both sides: index 6 of 12, or 2 of 4.
    const qsizetype changed = ids.size() / 2;
    // The closing parenthesis ends the number, so that "server-1)" would not match "server-10)".
    const QString changedFolder = QStringLiteral("server-%1)").arg(changed);
    // Confirms that rows stand in the order of starting, which the use of one index for ids and
    // rows rests on.
    ASSERT_TRUE(texts[changed]->text().contains(changedFolder)) << texts[changed]->text().toStdString();

    change.change(processes, ids[changed]);
    // An empty expected text means that the row should go, so the wait is for the folder's name to
    // disappear rather than for words to appear.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return change.said.isEmpty() ? !labelsOf(&view).contains(changedFolder)
                                         : labelsOf(&view).contains(change.said);
        },
        10000))
        << labelsOf(&view).toStdString();
    deleteWhatWasLetGo();

    QList<QWidget *> kept = before;
    if (change.said.isEmpty())
        kept.removeAt(changed);
    // Compares the pointers and their order, so a rebuilt or moved row fails even when its text is
    // the same.
    EXPECT_EQ(rowsOf(view), kept);
    for (qsizetype row = 0; row < rows.size(); ++row) {
        // Null is expected for the changed row alone, and there only when the case says that it
        // goes.
        const bool gone = row == changed && change.said.isEmpty();
        EXPECT_EQ(rows[row].isNull(), gone) << "row " << row;
        EXPECT_EQ(texts[row].isNull(), gone) << "row " << row;
    }
    if (!change.said.isEmpty()) {
        ASSERT_TRUE(texts[changed]);
        EXPECT_TRUE(texts[changed]->text().contains(change.said)) << texts[changed]->text().toStdString();
        // The words may stand in one row only; a change that reached a neighbour would raise the
        // count.
        EXPECT_EQ(labelsOf(&view).count(change.said), 1) << labelsOf(&view).toStdString();
    }
}

// The last two cases make the same change and differ in the number of servers. With 4 the ended
// run keeps its row and says so; with 12 the running servers take the space and the row is
// removed.
INSTANTIATE_TEST_SUITE_P(Changes, ChangeOfOneRow,
                         ::testing::Values(RowChange{"ItsRunIsDescribed", kServers,
                                                     [](ProcessRegistry &processes, int id) {
                                                         // The description changes while the run itself goes
                                                         // on, so the state behind it stays "Starting…".
                                                         processes.describe(id,
                                                                            QStringLiteral("TheIsland_WP, 32 players"));
                                                     },
                                                     QStringLiteral("[TheIsland_WP, 32 players]: Starting…")},
                                           // Few enough that the ended run keeps its row.
                                           RowChange{"ItsRunEnds", 4, endByForce, QStringLiteral(": ended ")},
                                           // So many run that the ended one's row gives way.
                                           RowChange{"ItsRunEndsAmongManyRunning", kServers, endByForce, {}}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(ProcessStatusViewTest, AStartingServersMinutesMoveOnWhenAMinuteHasPassedOnTheClock)
{
    ProcessStatusView view(processes);
    view.show();
    startServer(QStringLiteral("server"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return labelsOf(&view).contains(QStringLiteral("Starting… (0 min)")); }, 5000))
        << labelsOf(&view).toStdString();

    // The minutes are rounded down: 59 seconds still read as 0 min, and the next second makes it 1
    // min.
    clock.advance(59s);
    QCoreApplication::processEvents();
    EXPECT_TRUE(labelsOf(&view).contains(QStringLiteral("Starting… (0 min)"))) << labelsOf(&view).toStdString();

    clock.advance(1s);
    EXPECT_TRUE(QTest::qWaitFor([&] { return labelsOf(&view).contains(QStringLiteral("Starting… (1 min)")); }, 5000))
        << labelsOf(&view).toStdString();

    // The total is now 60 s + 6 min 59 s = 7 min 59 s, which must read as 7 min. It also shows
    // that a jump over several minutes is taken up at once.
    clock.advance(6min + 59s);
    QCoreApplication::processEvents();
    EXPECT_TRUE(labelsOf(&view).contains(QStringLiteral("Starting… (7 min)"))) << labelsOf(&view).toStdString();
}

// A look at a server's process tree, as the sampler takes one.
UsageSample lookAt(Clock::TimePoint at, std::optional<double> cpu, double memoryGb, std::optional<int> players)
{
    // The memory is given in units of 1024³ bytes: 0.5 becomes 536,870,912 bytes, which a row
    // shows as 512.0 MB. The CPU value is a share of 1, so 0.071 is shown as 7 %.
    return {at, cpu, static_cast<std::uint64_t>(memoryGb * 1024 * 1024 * 1024), players};
}

// The line of the row that says `objectName`, or nullptr.
QLabel *lineOf(const QWidget &row, const char *objectName)
{
    return row.findChild<QLabel *>(QLatin1String(objectName));
}

QString shownLine(const QWidget &row, const char *objectName)
{
    // A line that is missing and one that is hidden both give an empty text, as the user sees
    // nothing in either case. A line also counts as hidden while the view itself is not shown.
    const QLabel *line = lineOf(row, objectName);
    return line && line->isVisible() ? line->text() : QString();
}

// A sampler's finding, or none, and the whole usage line that a row must show for it.
struct UsageCase {
    const char *name;
    // What the sampler found, if it looked; after 3 h 12 min of running.
    std::optional<UsageSample> look;
    // Compared as a whole, so the order of the parts and the dashes for unknown values count too.
    QString said;
};

void PrintTo(const UsageCase &usage, std::ostream *out) { *out << usage.name; }

class RowOfARunningServer : public ProcessStatusViewTest, public ::testing::WithParamInterface<UsageCase> {};

TEST_P(RowOfARunningServer, SaysItsPlayersCpuMemoryAndUptime)
{
    const UsageCase &usage = GetParam();
    ProcessStatusView view(processes);
    view.show();
    const int id = startServer(QStringLiteral("server"));
    // Moved before the look is recorded, so that the look falls at the end of the 3 h 12 min.
    clock.advance(3h + 12min);
    if (usage.look) {
        // The cases are built before a fixture and its clock exist, so they hold an empty time.
        // The copy gets the present time of the clock here.
        UsageSample look = *usage.look;
        look.at = clock.now();
        // Usage belongs to the server's owner, which is found by install folder and not by the id
        // of the run.
        processes.owner(processes.entry(id)->installDir).recordUsage(look);
    }

    const QWidget *row = rowsOf(view).value(0);
    ASSERT_TRUE(row);
    EXPECT_TRUE(QTest::qWaitFor([&] { return shownLine(*row, "usageLine") == usage.said; }, 5000))
        << shownLine(*row, "usageLine").toStdString();
}

// Without a look the line holds the uptime alone. Once there is one, a value that is not known is
// shown as a dash in its place instead of being left out.
INSTANTIATE_TEST_SUITE_P(
    Looks, RowOfARunningServer,
    ::testing::Values(UsageCase{"BeforeAnyLookOnlyItsUptime", std::nullopt, QStringLiteral("Up 3 h 12 min")},
                      UsageCase{"AFirstLookHasNoCpuShareYet", lookAt({}, std::nullopt, 10.8, 3),
                                QStringLiteral("Players: 3 · CPU: — · Memory: 10.8 GB · Up 3 h 12 min")},
                      UsageCase{"WithoutARemoteConsoleNoPlayers", lookAt({}, 0.071, 0.5, std::nullopt),
                                QStringLiteral("Players: — · CPU: 7 % · Memory: 512.0 MB · Up 3 h 12 min")},
                      UsageCase{"ABusyServer", lookAt({}, 0.5, 12.3, 70),
                                QStringLiteral("Players: 70 · CPU: 50 % · Memory: 12.3 GB · Up 3 h 12 min")}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(ProcessStatusViewTest, ALookAtOneServerChangesItsRowAloneInPlace)
{
    ProcessStatusView view(processes);
    view.show();
    const QList<int> ids = startServers(4);
    QCoreApplication::processEvents();
    const QList<QWidget *> before = rowsOf(view);
    ASSERT_EQ(before.size(), 4);
    // The texts and the label objects are kept apart: the first show whether another row's words
    // changed, the second whether a label was replaced.
    QList<QStringList> textsBefore;
    QList<QList<QPointer<QLabel>>> labelsBefore;
    for (const QWidget *row : before) {
        textsBefore.append(QStringList());
        labelsBefore.append(watched(row->findChildren<QLabel *>()));
        for (const QLabel *label : row->findChildren<QLabel *>())
            textsBefore.last().append(label->text());
    }

    // Goes to the third of four servers, so there are rows before and after it that must stay as
    // they are.
    processes.owner(processes.entry(ids[2])->installDir).recordUsage(lookAt(clock.now(), 0.12, 10.8, 3));
    ASSERT_TRUE(QTest::qWaitFor([&] { return labelsOf(&view).contains("10.8 GB"); }, 5000))
        << labelsOf(&view).toStdString();
    deleteWhatWasLetGo();

    // The rows must be the same widgets in the same order; the loop below then relies on the
    // indexes of both lists matching.
    ASSERT_EQ(rowsOf(view), before);
    EXPECT_TRUE(shownLine(*before[2], "usageLine").contains("10.8 GB"))
        << shownLine(*before[2], "usageLine").toStdString();
    for (qsizetype row = 0; row < before.size(); ++row) {
        const QList<QLabel *> labels = before[row]->findChildren<QLabel *>();
        // Checked first, so that the inner loop does not read past the end of the labels kept from
        // before.
        ASSERT_EQ(labels.size(), labelsBefore[row].size());
        for (qsizetype label = 0; label < labels.size(); ++label) {
            EXPECT_EQ(labels[label], labelsBefore[row][label].data()) << "row " << row;
            // The third row's texts are expected to change, so they are left out; its labels must
            // still be the same objects.
            if (row != 2) {
                EXPECT_EQ(labels[label]->text(), textsBefore[row][label]) << "row " << row;
            }
        }
    }
}

TEST_F(ProcessStatusViewTest, TheWarningsOfAServerAreMarkedInItsRowWhileTheyLast)
{
    ProcessStatusView view(processes);
    view.show();
    const int id = startServer(QStringLiteral("server"));
    // The reference is taken once and used for both changes below, while the server goes on
    // running.
    ServerOwner &owner = processes.owner(processes.entry(id)->installDir);
    const QWidget *row = rowsOf(view).value(0);
    ASSERT_TRUE(row);
    // Nothing is shown before the first warning, whether the line is hidden or not there.
    EXPECT_EQ(shownLine(*row, "usageWarnings"), QString());

    // Two warnings show how they are joined: one line for each, with the mark in front of both.
    owner.setWarnings(
        {QStringLiteral("Memory at 93 % of the PC's"), QStringLiteral("Only 8.0 GB free on the disk of the world")});
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            return shownLine(*row, "usageWarnings") ==
                   QStringLiteral("⚠ Memory at 93 % of the PC's\n⚠ Only 8.0 GB free on the disk of the world");
        },
        5000))
        << shownLine(*row, "usageWarnings").toStdString();

    owner.setWarnings({});
    // lineOf() is used without a null check, so the label has to stay in the row and just be
    // hidden when the list is empty.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !lineOf(*row, "usageWarnings")->isVisible(); }, 5000));
}

TEST_F(ProcessStatusViewTest, ARunningServerSaysWhatItDoesNextByItselfAndCountsDownOnTheClock)
{
    ProcessStatusView view(processes);
    view.show();
    ProcessRegistry::ServerLaunch launch;
    // Restart times are minutes of the day: 7 * 60 + 12 = 432 is 07:12.
    launch.restartTimes = {7 * 60 + 12};
    launch.worldBackups = true;
    launch.backups.interval = 47min;
    // This folder is not created, so there is no SteamCMD to be found in it while the check for
    // updates is switched on.
    launch.steamCmdDirectory = dir.filePath(QStringLiteral("no-steamcmd/")).toStdString();
    launch.checkForUpdates = true;
    launch.updateCheckInterval = 12min;
    auto *run = new ProcessRun(CommandLine{HARBRIX_FAKE_CHILD, {}}, ProcessOutput::Pipe, clock);
    run->setParent(&processes);
    run->start();
    processes.addServer(run, dir.filePath(QStringLiteral("scheduled")).toStdString(), std::move(launch));
    // A server without a schedule of its own says nothing of one.
    startServer(QStringLiteral("unscheduled"));
    QCoreApplication::processEvents();
    // The row widgets are held for the rest of the test, so it also relies on the countdown
    // changing them in place.
    const QList<QWidget *> rows = rowsOf(view);
    ASSERT_EQ(rows.size(), 2);
    const auto next = [&] { return shownLine(*rows[0], "comingEventsLine"); };
    // The events are listed by how soon they come. From 04:00 the check is 12 min ahead, the
    // backup 47 min and the restart 3 h 12 min.
    EXPECT_EQ(next(),
              QStringLiteral("Next: update check in 12 min · backup in 47 min · restart at 07:12 (in 3 h 12 min)"));
    EXPECT_EQ(shownLine(*rows[1], "comingEventsLine"), QString());

    clock.advance(59s);
    QCoreApplication::processEvents();
    // The time left is rounded up: after 59 seconds the check is 11 min 1 s away and still reads
    // as 12 min.
    EXPECT_EQ(next(),
              QStringLiteral("Next: update check in 12 min · backup in 47 min · restart at 07:12 (in 3 h 12 min)"));
    clock.advance(1s);
    QCoreApplication::processEvents();
    // After a full minute all three move on together, to 11 min, 46 min and 3 h 11 min.
    EXPECT_EQ(next(),
              QStringLiteral("Next: update check in 11 min · backup in 46 min · restart at 07:12 (in 3 h 11 min)"));

    // Once the check has come, the countdown is to the one after it.
    clock.advance(11min + 1s);
    // 12 min 1 s have passed in all. The next check is due at 24 min, so 11 min 59 s remain and
    // read as 12 min. The backup has 34 min 59 s left, shown as 35 min, and the restart 2 h 59 min
    // 59 s, shown as 3 h without minutes.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            return next() ==
                   QStringLiteral("Next: update check in 12 min · backup in 35 min · restart at 07:12 (in 3 h)");
        },
        5000))
        << next().toStdString();
}

TEST_F(ProcessStatusViewTest, TheGraphOfARowShowsWhenWidenedAndPaintsAgainOnlyForANewLook)
{
    ProcessStatusView view(processes);
    // A fixed size gives the row room, so that the graph has an area to be painted in once it is
    // shown.
    view.resize(900, 400);
    view.show();
    const int id = startServer(QStringLiteral("server"));
    ServerOwner &owner = processes.owner(processes.entry(id)->installDir);
    // The toggle is waited for below, after a first look has given the graph something to show.
    owner.recordUsage(lookAt(clock.now(), 0.25, 10.8, 3));
    QWidget *row = rowsOf(view).value(0);
    ASSERT_TRUE(row);
    auto *toggle = row->findChild<QToolButton *>(QStringLiteral("graphToggle"));
    auto *graph = row->findChild<UsageGraph *>();
    ASSERT_TRUE(toggle && graph);
    ASSERT_TRUE(QTest::qWaitFor([&] { return toggle->isVisible(); }, 5000));
    // The graph exists from the start but stays hidden until the toggle is clicked.
    EXPECT_FALSE(graph->isVisible());

    toggle->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return graph->isVisible(); }, 5000));
    int paints = 0;
    // Watches the events on their way to the graph and counts those of type Paint into the test's
    // own variable. The comparison gives 0 or 1, which is added as it is.
    struct PaintCounter final : QObject {
        int &count;
        explicit PaintCounter(int &counted) : count(counted) {}
        bool eventFilter(QObject *, QEvent *event) override
        {
            count += event->type() == QEvent::Paint;
            // False passes the event on, so the graph still paints as usual while it is being
            // counted.
            return false;
        }
    } counter(paints);
    graph->installEventFilter(&counter);
    // Paints left over from showing the graph are worked off and the count is set back, so that
    // what follows is counted from zero.
    QCoreApplication::processEvents();
    paints = 0;

    // A minute passes: the uptime moves on, the graph is as it was.
    clock.advance(1min);
    QCoreApplication::processEvents();
    // Proves that the row did take up the new minute, so a paint count of 0 is not just a row that
    // was never updated.
    EXPECT_TRUE(shownLine(*row, "usageLine").endsWith(QStringLiteral("Up 1 min")))
        << shownLine(*row, "usageLine").toStdString();
    EXPECT_EQ(paints, 0);

    owner.recordUsage(lookAt(clock.now(), 0.5, 10.8, 3));
    // The wait ends at the first paint; how many there are does not matter, as Qt may paint a
    // widget more than once.
    EXPECT_TRUE(QTest::qWaitFor([&] { return paints > 0; }, 5000));

    toggle->click();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !graph->isVisible(); }, 5000));
}

TEST_F(ProcessStatusViewTest, AnEndedServersRowSaysNothingMoreOfHowItWasDoing)
{
    ProcessStatusView view(processes);
    view.show();
    const int id = startServer(QStringLiteral("server"));
    ServerOwner &owner = processes.owner(processes.entry(id)->installDir);
    owner.recordUsage(lookAt(clock.now(), 0.25, 10.8, 3));
    owner.setWarnings({QStringLiteral("Memory at 93 % of the PC's")});
    const QWidget *row = rowsOf(view).value(0);
    ASSERT_TRUE(row);
    // The warning has to be seen first, or its absence at the end would prove nothing.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !shownLine(*row, "usageWarnings").isEmpty(); }, 5000));

    endByForce(processes, id);

    // The registry hears of the end through the event loop. The checks below follow once the row
    // itself says that the run has ended.
    ASSERT_TRUE(QTest::qWaitFor([&] { return labelsOf(&view).contains(QStringLiteral(": ended ")); }, 10000))
        << labelsOf(&view).toStdString();
    // The row stays and keeps its widgets, but the values of a finished process are no longer
    // shown as if they were current.
    EXPECT_EQ(shownLine(*row, "usageLine"), QString());
    EXPECT_EQ(shownLine(*row, "usageWarnings"), QString());
    // The button is still found in the row and must be hidden, so the graph of an ended run can no
    // longer be opened from there.
    EXPECT_FALSE(row->findChild<QToolButton *>(QStringLiteral("graphToggle"))->isVisible());
}

}  // namespace
