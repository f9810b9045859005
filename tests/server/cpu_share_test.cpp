/*
 * Checks `cpuShareOfPc`, which divides the processor time used by the elapsed time multiplied by
 * the number of processors. The table also fixes its edges: the share stays between 0 and 1, and
 * there is none unless time has passed.
 */
#include "server/cpu_share.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <ostream>

namespace {

using namespace std::chrono_literals;

struct ShareCase {
    const char *name;
    std::chrono::nanoseconds used;
    std::chrono::nanoseconds elapsed;
    int processors;
    std::optional<double> expected;
};

void PrintTo(const ShareCase &row, std::ostream *out) { *out << row.name; }

class CpuShareOfPc : public ::testing::TestWithParam<ShareCase> {};

TEST_P(CpuShareOfPc, IsTheTreesProcessorTimeOverTheWholePcsTime)
{
    const ShareCase &row = GetParam();
    const std::optional<double> share = cpuShareOfPc(row.used, row.elapsed, row.processors);
    // Stops the test on a mismatch, so `row.expected` holds a value wherever it is read below.
    ASSERT_EQ(share.has_value(), row.expected.has_value());
    if (share) {
        EXPECT_NEAR(*share, *row.expected, 1e-9);
    }
}

// TwoCoresBusyOfEight is 10 s / (5 s * 8) = 0.25. MoreThanThePcHas would be 11 / 10 and is cut to
// 1, and a negative use becomes 0. A count of 0 processors is taken as one: 1 s / 2 s = 0.5.
INSTANTIATE_TEST_SUITE_P(
    Table, CpuShareOfPc,
    ::testing::Values(ShareCase{"OneCoreBusyOfOne", 5s, 5s, 1, 1.0}, ShareCase{"OneCoreBusyOfFour", 5s, 5s, 4, 0.25},
                      ShareCase{"TwoCoresBusyOfEight", 10s, 5s, 8, 0.25},
                      ShareCase{"ALittleOverAMinute", 600ms, 60s, 2, 0.005}, ShareCase{"Idle", 0s, 5s, 4, 0.0},
                      // Ticks are counted coarsely: a reading past the whole PC's time is the whole PC.
                      ShareCase{"MoreThanThePcHas", 11s, 5s, 2, 1.0},
                      // The time of processes that ended goes with them on Linux.
                      ShareCase{"LessThanBefore", -2s, 5s, 4, 0.0}, ShareCase{"NoProcessorsTold", 1s, 2s, 0, 0.5},
                      ShareCase{"NoTimePassed", 1s, 0s, 4, std::nullopt},
                      ShareCase{"ClockSetBack", 1s, -5s, 4, std::nullopt}),
    [](const auto &info) { return std::string(info.param.name); });

}  // namespace
