// The graph of a server's last hour, drawn offscreen and read back pixel by
// pixel: each series in its colour where its looks say, and nothing where
// there were no looks.
#include "ui/usage_graph.h"

#include <QImage>

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace std::chrono_literals;

using TimePoint = std::chrono::system_clock::time_point;

const TimePoint kStart{std::chrono::hours(24 * 365 * 57)};

// The graph's plot is inset by 3 px at the left and top and 4 at the right and
// bottom: at this size it is 360 px wide (10 s a pixel) and 100 px high.
constexpr QSize kSize{367, 107};
constexpr int kLeft = 3;
constexpr int kBottom = 102;

UsageSample sample(std::chrono::seconds after, std::optional<double> cpu, double memoryGb, std::optional<int> players)
{
    return {kStart + after, cpu, static_cast<std::uint64_t>(memoryGb * 1024 * 1024 * 1024), players};
}

QImage drawn(const UsageRecord &record)
{
    UsageGraph graph;
    graph.resize(kSize);
    graph.setRecord(record);
    return graph.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// Where a look `beforeNewest` before the record's newest, of `share` of the height, is drawn.
QPoint pointOf(std::chrono::seconds beforeNewest, double share)
{
    return {kLeft + static_cast<int>((3600 - beforeNewest.count()) / 10.0), kBottom - static_cast<int>(share * 100)};
}

bool drawnNear(const QImage &image, QPoint point, const QColor &colour)
{
    for (int dx = -2; dx <= 2; ++dx) {
        for (int dy = -2; dy <= 2; ++dy) {
            const QPoint at = point + QPoint(dx, dy);
            if (image.rect().contains(at) && image.pixelColor(at) == colour)
                return true;
        }
    }
    return false;
}

// How many pixels of `columns` are drawn in any series' colour.
int seriesPixels(const QImage &image, int fromColumn, int toColumn)
{
    int pixels = 0;
    for (int x = fromColumn; x <= toColumn; ++x) {
        for (int y = 0; y < image.height(); ++y) {
            const QColor colour = image.pixelColor(x, y);
            pixels += colour == UsageGraph::kCpuColour || colour == UsageGraph::kMemoryColour ||
                      colour == UsageGraph::kPlayersColour;
        }
    }
    return pixels;
}

TEST(UsageGraph, AnEmptyRecordDrawsNoSeries)
{
    const QImage image = drawn(UsageRecord{});

    EXPECT_EQ(seriesPixels(image, 0, image.width() - 1), 0);
}

TEST(UsageGraph, AnHourOfLooksDrawsEachSeriesWhereItsValuesAre)
{
    UsageRecord record;
    // CPU at a quarter, memory rising from 1 to 2 GB, 5 players of a scale of 10.
    for (int minute = 0; minute <= 60; ++minute)
        record.add(sample(std::chrono::minutes(minute), 0.25, 1 + minute / 60.0, 5));

    const QImage image = drawn(record);

    EXPECT_TRUE(drawnNear(image, pointOf(30min, 0.25), UsageGraph::kCpuColour));
    EXPECT_TRUE(drawnNear(image, pointOf(30min, 0.75), UsageGraph::kMemoryColour));
    EXPECT_TRUE(drawnNear(image, pointOf(0min, 1.0), UsageGraph::kMemoryColour));
    EXPECT_TRUE(drawnNear(image, pointOf(50min, 0.5), UsageGraph::kPlayersColour));
    EXPECT_FALSE(drawnNear(image, pointOf(30min, 0.5), UsageGraph::kCpuColour));
}

TEST(UsageGraph, OneLookIsADotAtTheRightEdge)
{
    UsageRecord record;
    record.add(sample(0s, 0.5, 10.8, std::nullopt));

    const QImage image = drawn(record);

    EXPECT_TRUE(drawnNear(image, pointOf(0s, 0.5), UsageGraph::kCpuColour));
    EXPECT_TRUE(drawnNear(image, pointOf(0s, 1.0), UsageGraph::kMemoryColour));
    EXPECT_EQ(seriesPixels(image, 0, pointOf(0s, 0).x() - 3), 0);
}

TEST(UsageGraph, LooksMissedForAWhileLeaveAGapAndLooksWithoutAValueBreakOnlyTheirLine)
{
    UsageRecord record;
    for (int minute = 0; minute <= 20; ++minute)
        record.add(sample(std::chrono::minutes(minute), 0.25, 2, std::nullopt));
    // Nothing was looked at for twenty minutes (the PC slept).
    for (int minute = 40; minute <= 60; ++minute)
        record.add(
            sample(std::chrono::minutes(minute), minute == 40 ? std::nullopt : std::optional(0.25), 2, std::nullopt));

    const QImage image = drawn(record);

    EXPECT_EQ(seriesPixels(image, pointOf(38min, 0).x(), pointOf(22min, 0).x()), 0);
    EXPECT_TRUE(drawnNear(image, pointOf(45min, 0.25), UsageGraph::kCpuColour));
    EXPECT_TRUE(drawnNear(image, pointOf(10min, 0.25), UsageGraph::kCpuColour));
    // The first look after the gap has no CPU share: its memory starts a line, its CPU does not.
    EXPECT_TRUE(drawnNear(image, pointOf(20min, 1.0), UsageGraph::kMemoryColour));
    EXPECT_FALSE(drawnNear(image, pointOf(20min, 0.25), UsageGraph::kCpuColour));
}

TEST(UsageGraph, AClockSetBackStartsTheGraphAgainFromTheLookAfterIt)
{
    UsageRecord record;
    for (int minute = 0; minute <= 30; ++minute)
        record.add(sample(std::chrono::minutes(minute), 0.25, 2, 3));
    record.add(sample(-2h, 0.5, 2, 3));

    const QImage image = drawn(record);

    EXPECT_TRUE(drawnNear(image, pointOf(0s, 0.5), UsageGraph::kCpuColour));
    EXPECT_EQ(seriesPixels(image, 0, pointOf(0s, 0).x() - 3), 0);
}

}  // namespace
