/*
 * Runs a table of reading sequences through a fresh CrossingWatch and spells each outcome as one
 * character, so a row compares a whole history as a string. The watch comes on when a reading is
 * strictly past the line, and goes off only once a reading is back by more than the margin. Its
 * state carries over between readings, so their order matters.
 */
#include "server/crossing_watch.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

struct CrossingCase {
    const char *name;
    CrossingWatch::Warns side;
    double line;
    double margin;
    std::vector<double> readings;
    // After each reading: '!' it has just come on (the host is told), '+' it stays on, '.' it is off.
    std::string expected;
};

void PrintTo(const CrossingCase &row, std::ostream *out) { *out << row.name; }

class CrossingWatchReadings : public ::testing::TestWithParam<CrossingCase> {};

TEST_P(CrossingWatchReadings, ComeOnOncePerCrossing)
{
    const CrossingCase &row = GetParam();
    CrossingWatch watch(row.side);
    std::string seen;
    for (const double reading : row.readings) {
        const bool told = watch.read(reading, row.line, row.margin);
        // told wins over isOn(), because the watch is on in both cases.
        seen += told ? '!' : (watch.isOn() ? '+' : '.');
    }
    EXPECT_EQ(seen, row.expected);
}

using Warns = CrossingWatch::Warns;

INSTANTIATE_TEST_SUITE_P(
    Table, CrossingWatchReadings,
    ::testing::Values(
        CrossingCase{"StaysOffBelowTheLine", Warns::Above, 90, 2, {50, 89, 90, 85}, "...."},
        CrossingCase{"ToldOnceWhileItStaysAbove", Warns::Above, 90, 2, {85, 93, 95, 97, 91}, ".!+++"},
        CrossingCase{"WobblingAtTheLineIsOneCrossing", Warns::Above, 90, 2, {91, 89, 90.5, 88.5, 91, 89}, "!+++++"},
        CrossingCase{"ToldAgainOnlyAfterItCleared", Warns::Above, 90, 2, {93, 87.9, 89, 93, 95, 80, 92}, "!..!+.!"},
        CrossingCase{"BackByExactlyTheMarginIsStillOn", Warns::Above, 90, 2, {91, 88, 87.99}, "!+."},
        CrossingCase{"FreeSpaceBelowTheFloor", Warns::Below, 10, 0.5, {20, 9.5, 6, 10.2, 9, 10.6, 9.9}, ".!+++.!"},
        CrossingCase{"AlreadyPastAtTheFirstReading", Warns::Below, 10, 0.5, {3, 3, 3}, "!++"}),
    [](const auto &info) { return std::string(info.param.name); });

}  // namespace
