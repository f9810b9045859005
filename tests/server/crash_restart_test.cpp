/*
 * Checks mayRestartAfterCrash with its default limits against lists of earlier restart times,
 * counted back from one fixed moment so that no result depends on the real clock.
 */
#include "server/crash_restart.h"

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;
using Time = std::chrono::system_clock::time_point;

const Time kNow = Time() + 1000h;

struct RestartCase {
    const char *name;
    std::vector<Time> restarts;
    bool mayRestart;
};

void PrintTo(const RestartCase &row, std::ostream *out) { *out << row.name; }

class CrashRestartWindow : public ::testing::TestWithParam<RestartCase> {};

TEST_P(CrashRestartWindow, CountsOnlyTheRestartsWithinTheWindow)
{
    EXPECT_EQ(mayRestartAfterCrash(CrashRestartLimits{}, GetParam().restarts, kNow), GetParam().mayRestart);
}

// Two recent restarts still allow another, three do not. The edge lies at 30 minutes: a third
// restart 29 minutes old still counts, one exactly 30 minutes old does not.
INSTANTIATE_TEST_SUITE_P(
    Restarts, CrashRestartWindow,
    ::testing::Values(RestartCase{"None", {}, true}, RestartCase{"TwoRecent", {kNow - 1min, kNow - 20min}, true},
                      RestartCase{"ThreeRecent", {kNow - 1min, kNow - 2min, kNow - 29min}, false},
                      RestartCase{"OneOfThreeHasLeftTheWindow", {kNow - 1min, kNow - 2min, kNow - 30min}, true},
                      RestartCase{"ManyLongAgo", {kNow - 31min, kNow - 40min, kNow - 50min, kNow - 60min}, true}),
    [](const auto &info) { return std::string(info.param.name); });

}  // namespace
