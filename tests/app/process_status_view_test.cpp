#include "app/process_status_view.h"
#include "server/process_registry.h"
#include "server/process_run.h"

#include "support/fake_child_control.h"
#include "support/home_page_driver.h"
#include "support/manual_clock.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QLabel>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace std::chrono_literals;

// The status area's rows: its own widgets, one for each run it shows.
QList<QWidget *> rowsOf(const ProcessStatusView &view)
{
    return view.findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
}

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
    void SetUp() override
    {
        child.setWaitAfterOutput(60s);
        processes.setClock(clock);
    }

    void TearDown() override
    {
        for (const ProcessRegistry::Entry &entry : processes.entries()) {
            if (entry.run && entry.run->isRunning())
                entry.run->endByForce();
        }
        EXPECT_TRUE(QTest::qWaitFor([this] { return !processes.hasRunning(); }, 10000));
    }

    // Starts a server of its own folder, `name` below the test's.
    int startServer(const QString &name)
    {
        auto *run = new ProcessRun(CommandLine{HARBRIX_FAKE_CHILD, {}}, ProcessOutput::Pipe, clock);
        run->setParent(&processes);
        run->start();
        return processes.add(run, ProcessRegistry::Kind::Server, dir.filePath(name).toStdString());
    }

    QList<int> startServers(int count)
    {
        QList<int> ids;
        for (int i = 0; i < count; ++i)
            ids.append(startServer(QStringLiteral("server-%1").arg(i)));
        return ids;
    }

    static Clock::TimePoint at(const QDateTime &time)
    {
        return Clock::TimePoint(std::chrono::milliseconds(time.toMSecsSinceEpoch()));
    }

    FakeChild child;
    QTemporaryDir dir;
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

    EXPECT_EQ(rowsOf(view).size(), kServers);
    deleteWhatWasLetGo();
    EXPECT_EQ(rowsOf(view).size(), kServers);
    QCoreApplication::processEvents();
    EXPECT_EQ(labelsOf(&view).count(QStringLiteral("Starting… (0 min)")), kServers) << labelsOf(&view).toStdString();
}

struct RowChange {
    const char *name;
    int servers;
    // Changes the run `id` of `processes`.
    std::function<void(ProcessRegistry &processes, int id)> change;
    // What its row says once the change has reached it; nothing: the row has gone.
    QString said;
};

void PrintTo(const RowChange &change, std::ostream *out) { *out << change.name; }

void endByForce(ProcessRegistry &processes, int id) { processes.entry(id)->run->endByForce(); }

class ChangeOfOneRow : public ProcessStatusViewTest, public ::testing::WithParamInterface<RowChange> {};

TEST_P(ChangeOfOneRow, LeavesEveryOtherRowTheWidgetItWas)
{
    const RowChange &change = GetParam();
    ProcessStatusView view(processes);
    view.show();
    const QList<int> ids = startServers(change.servers);
    QCoreApplication::processEvents();
    deleteWhatWasLetGo();
    const QList<QWidget *> before = rowsOf(view);
    ASSERT_EQ(before.size(), change.servers);
    QList<QPointer<QLabel>> texts;
    for (QWidget *row : before)
        texts.append(row->findChild<QLabel *>());
    const QList<QPointer<QWidget>> rows = watched(before);
    const qsizetype changed = ids.size() / 2;
    const QString changedFolder = QStringLiteral("server-%1)").arg(changed);
    ASSERT_TRUE(texts[changed]->text().contains(changedFolder)) << texts[changed]->text().toStdString();

    change.change(processes, ids[changed]);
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
    EXPECT_EQ(rowsOf(view), kept);
    for (qsizetype row = 0; row < rows.size(); ++row) {
        const bool gone = row == changed && change.said.isEmpty();
        EXPECT_EQ(rows[row].isNull(), gone) << "row " << row;
        EXPECT_EQ(texts[row].isNull(), gone) << "row " << row;
    }
    if (!change.said.isEmpty()) {
        ASSERT_TRUE(texts[changed]);
        EXPECT_TRUE(texts[changed]->text().contains(change.said)) << texts[changed]->text().toStdString();
        EXPECT_EQ(labelsOf(&view).count(change.said), 1) << labelsOf(&view).toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Changes, ChangeOfOneRow,
                         ::testing::Values(RowChange{"ItsRunIsDescribed", kServers,
                                                     [](ProcessRegistry &processes, int id) {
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

    clock.advance(59s);
    QCoreApplication::processEvents();
    EXPECT_TRUE(labelsOf(&view).contains(QStringLiteral("Starting… (0 min)"))) << labelsOf(&view).toStdString();

    clock.advance(1s);
    EXPECT_TRUE(QTest::qWaitFor([&] { return labelsOf(&view).contains(QStringLiteral("Starting… (1 min)")); }, 5000))
        << labelsOf(&view).toStdString();

    clock.advance(6min + 59s);
    QCoreApplication::processEvents();
    EXPECT_TRUE(labelsOf(&view).contains(QStringLiteral("Starting… (7 min)"))) << labelsOf(&view).toStdString();
}

}  // namespace
