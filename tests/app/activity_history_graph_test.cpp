// The History window of a server shows its last hour's graph once the server
// has been looked at, and follows the looks while it is open.
#include "app/activity_history_dialog.h"
#include "server/activity_history.h"
#include "server/server_owner.h"
#include "ui/usage_graph.h"

#include "support/manual_clock.h"

#include <QTest>

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

TEST(ActivityHistoryGraph, ShowsOnceTheServerHasBeenLookedAt)
{
    ManualClock clock{Clock::TimePoint(std::chrono::hours(24 * 365 * 57))};
    ActivityHistory history;
    ServerOwner owner("/tmp/harbrix-history-graph", history, clock);
    auto *dialog = new ActivityHistoryDialog(history, owner.installDir(), nullptr, nullptr, &owner);
    // The test never deletes the dialog itself; this pointer turns null once closing it has done
    // so.
    const QPointer<ActivityHistoryDialog> shown(dialog);
    dialog->show();
    auto *graph = dialog->findChild<UsageGraph *>();
    ASSERT_TRUE(graph);
    // Lets pending events run first, so that a graph shown late by them would be caught here.
    QCoreApplication::processEvents();
    EXPECT_FALSE(graph->isVisible());

    // A look a quarter of the way up the CPU scale, with 10 GiB of memory (10 << 30 bytes) and 3
    // players.
    owner.recordUsage({clock.now(), 0.25, 10ull << 30, 3});
    EXPECT_TRUE(QTest::qWaitFor([&] { return graph->isVisible(); }, 5000));
    // A fixed format without alpha lets the pixels be compared exactly with the line's colour.
    const QImage drawn = graph->grab().toImage().convertToFormat(QImage::Format_RGB32);
    bool cpuDrawn = false;
    // The newest look is drawn at the right edge, so the last ten columns are enough to search.
    for (int x = drawn.width() - 10; x < drawn.width(); ++x) {
        for (int y = 0; y < drawn.height(); ++y)
            cpuDrawn = cpuDrawn || drawn.pixelColor(x, y) == UsageGraph::kCpuColour;
    }
    EXPECT_TRUE(cpuDrawn);

    dialog->close();
    EXPECT_TRUE(QTest::qWaitFor([&] { return shown.isNull(); }, 5000));
}

}  // namespace
