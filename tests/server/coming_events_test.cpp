// What a running server does next, as its row says it, read against a clock
// the test moves: which event comes first, and the countdown's minutes.
#include "server/coming_events.h"
#include "server/process_registry.h"
#include "server/server_schedule.h"
#include "support/manual_clock.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

Clock::TimePoint localTime(int hour, int minute, int day = 14)
{
    return Clock::TimePoint(
        std::chrono::milliseconds(QDateTime(QDate(2026, 12, day), QTime(hour, minute)).toMSecsSinceEpoch()));
}

// How far from now each event is scheduled; nothing: it is not.
struct ComingCase {
    const char *name;
    std::optional<std::chrono::milliseconds> restart;
    std::optional<std::chrono::milliseconds> backup;
    std::optional<std::chrono::milliseconds> updateCheck;
    QStringList said;
};

void PrintTo(const ComingCase &coming, std::ostream *out) { *out << coming.name; }

class ComingEventsText : public ::testing::TestWithParam<ComingCase> {};

TEST_P(ComingEventsText, SaysWhatComesNextSoonestFirst)
{
    const ComingCase &coming = GetParam();
    ManualClock clock(localTime(0, 48));
    const auto at = [&clock](std::optional<std::chrono::milliseconds> in) -> std::optional<Clock::TimePoint> {
        if (!in)
            return std::nullopt;
        return clock.now() + *in;
    };

    QStringList said;
    for (const ComingEvent &event : comingEvents(at(coming.restart), at(coming.backup), at(coming.updateCheck)))
        said.append(comingEventText(event, clock.now()));

    EXPECT_EQ(said, coming.said) << said.join(QStringLiteral(" | ")).toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Schedules, ComingEventsText,
    ::testing::Values(
        ComingCase{"NothingScheduledSaysNothing", std::nullopt, std::nullopt, std::nullopt, {}},
        ComingCase{"RestartSaysItsTimeOfDay",
                   3h + 12min,
                   std::nullopt,
                   std::nullopt,
                   {QStringLiteral("restart at 04:00 (in 3 h 12 min)")}},
        ComingCase{"ARestartAfterMidnightIsTomorrows",
                   23h + 22min,
                   std::nullopt,
                   std::nullopt,
                   {QStringLiteral("restart at 00:10 (in 23 h 22 min)")}},
        ComingCase{
            "PartOfAMinuteCountsAsOne", std::nullopt, 46min + 30s, std::nullopt, {QStringLiteral("backup in 47 min")}},
        ComingCase{"TheLastSecondsAreAMinute", std::nullopt, 10s, std::nullopt, {QStringLiteral("backup in 1 min")}},
        ComingCase{"WholeHoursNameNoMinutes", std::nullopt, std::nullopt, 2h, {QStringLiteral("update check in 2 h")}},
        ComingCase{"ADayAndMoreNamesDaysAndHours",
                   std::nullopt,
                   std::nullopt,
                   26h + 5min,
                   {QStringLiteral("update check in 1 d 2 h")}},
        ComingCase{"SoonestFirst",
                   3h + 12min,
                   47min,
                   12min,
                   {QStringLiteral("update check in 12 min"), QStringLiteral("backup in 47 min"),
                    QStringLiteral("restart at 04:00 (in 3 h 12 min)")}},
        // A restart ends the run: it is named before what would come with it.
        ComingCase{"ARestartComesBeforeABackupAtItsTime",
                   1h,
                   1h,
                   std::nullopt,
                   {QStringLiteral("restart at 01:48 (in 1 h)"), QStringLiteral("backup in 1 h")}}),
    [](const auto &info) { return std::string(info.param.name); });

// How long until an event, and how long until its countdown reads differently.
struct ChangeCase {
    const char *name;
    std::chrono::milliseconds left;
    std::optional<std::chrono::milliseconds> changesIn;
};

void PrintTo(const ChangeCase &change, std::ostream *out) { *out << change.name; }

class ComingEventCountdown : public ::testing::TestWithParam<ChangeCase> {};

// Just before its next change the text is as it was; at it, it is not.
TEST_P(ComingEventCountdown, ReadsDifferentlyFirstWhenItSaysItWill)
{
    const ChangeCase &change = GetParam();
    ManualClock clock(localTime(0, 48));
    const ComingEvent event{ComingEvent::Kind::Backup, clock.now() + change.left};
    const QString before = comingEventText(event, clock.now());

    const std::optional<Clock::TimePoint> next = nextChangeOf(event, clock.now());

    ASSERT_EQ(next.has_value(), change.changesIn.has_value());
    if (!next)
        return;
    EXPECT_EQ(*next - clock.now(), *change.changesIn);
    clock.advanceTo(*next - 1ms);
    EXPECT_EQ(comingEventText(event, clock.now()), before);
    // In its last minute the event itself is what changes: its holder has moved on to the next one by then.
    if (change.left > 1min) {
        clock.advanceTo(*next);
        EXPECT_NE(comingEventText(event, clock.now()), before);
    }
}

INSTANTIATE_TEST_SUITE_P(Countdowns, ComingEventCountdown,
                         ::testing::Values(ChangeCase{"OnAWholeMinute", 47min, 1min},
                                           ChangeCase{"WithinAMinute", 46min + 30s, 30s},
                                           ChangeCase{"InTheLastMinuteAMomentAfterItIsDue", 30s, 31s},
                                           ChangeCase{"DueAMomentAgo", -500ms, 500ms},
                                           ChangeCase{"LongPastNever", -5min, std::nullopt}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(ServerScheduleNextRestart, IsTheNextRestartTimeAndNothingWithoutOne)
{
    ManualClock clock(localTime(0, 48));
    ProcessRegistry registry;
    registry.setClock(clock);
    ServerSchedule schedule(registry, "/tmp/harbrix-coming-events", clock);
    EXPECT_EQ(schedule.nextRestart(), std::nullopt);

    schedule.setRestartTimes({4 * 60, 16 * 60 + 30});
    EXPECT_EQ(schedule.nextRestart(), localTime(4, 0));

    // Past 04:00 with the server down, the next is the afternoon's.
    clock.advanceTo(localTime(5, 0));
    EXPECT_EQ(schedule.nextRestart(), localTime(16, 30));

    schedule.setRestartTimes({});
    EXPECT_EQ(schedule.nextRestart(), std::nullopt);
}

}  // namespace
