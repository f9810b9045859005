/*
 * Builds the texts for a running server's row from its registry entry, its owner and a given time,
 * and works out when they next need building again. Nothing is kept between calls and the clock is
 * not read here, so the same state and time give the same lines. A caller that shows them has to
 * ask again at nextChange.
 */
#include "app/server_dashboard_lines.h"

#include "app/process_status_view.h"
#include "platform/byte_size.h"
#include "platform/duration_text.h"
#include "server/coming_events.h"
#include "server/server_owner.h"
#include "server/server_schedule.h"

#include <QStringList>

namespace {

using namespace std::chrono;

// A run's uptime in whole minutes, none while the clock is set back before its start.
minutes uptime(Clock::TimePoint startedAt, Clock::TimePoint now)
{
    // The cast drops the seconds: 3 min 59 s counts as 3 minutes.
    return now > startedAt ? duration_cast<minutes>(now - startedAt) : minutes(0);
}

Clock::TimePoint nextUptimeMinute(Clock::TimePoint startedAt, Clock::TimePoint now)
{
    // Started at 10:00:30 and asked at 10:05:10, the uptime is 4 minutes, so the text changes at
    // 10:05:30.
    return startedAt + uptime(startedAt, now) + minutes(1);
}

void keepSooner(std::optional<Clock::TimePoint> &soonest, std::optional<Clock::TimePoint> time)
{
    if (time && (!soonest || *time < *soonest))
        soonest = time;
}

QString usageText(const UsageSample *latest, minutes up)
{
    const QString upText = spanText(up);
    // Before the first usage sample only the uptime is known.
    if (!latest)
        return ProcessStatusView::tr("Up %1").arg(upText);
    const QString none = QStringLiteral("—");
    const QString players = latest->players ? QString::number(*latest->players) : none;
    // A share of 0.074 reads "7 %"; a missing value gets the dash, so it is not mistaken for zero.
    const QString cpu =
        latest->cpuShareOfPc ? ProcessStatusView::tr("%1 %").arg(qRound(*latest->cpuShareOfPc * 100)) : none;
    return ProcessStatusView::tr("Players: %1 · CPU: %2 · Memory: %3 · Up %4")
        .arg(players, cpu, byteSizeText(static_cast<qint64>(latest->memoryBytes)), upText);
}

}  // namespace

ServerDashboardLines serverDashboardLines(const ProcessRegistry &registry, const ProcessRegistry::Entry &entry,
                                          const ServerOwner &server, Clock::TimePoint now)
{
    const Clock::TimePoint startedAt{milliseconds(entry.startedAt.toMSecsSinceEpoch())};
    ServerDashboardLines lines;
    lines.usage = usageText(server.usage().latest(), uptime(startedAt, now));
    // Set before the events are looked at, so they can only bring the time forward.
    lines.nextChange = nextUptimeMinute(startedAt, now);

    const ServerSchedule *schedule = registry.scheduleOf(entry.installDir);
    const PeriodicBackup *backups = registry.backupsOf(entry.installDir);
    QStringList coming;
    // A server may have no schedule or no backups; each then counts as having no next time.
    for (const ComingEvent &event :
         comingEvents(schedule ? schedule->nextRestart() : std::nullopt, backups ? backups->nextRound() : std::nullopt,
                      server.nextUpdateCheck())) {
        coming.append(comingEventText(event, now));
        keepSooner(lines.nextChange, nextChangeOf(event, now));
    }
    if (!coming.isEmpty())
        lines.comingEvents = ProcessStatusView::tr("Next: %1").arg(coming.join(QStringLiteral(" · ")));
    return lines;
}
