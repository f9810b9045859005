#include "server/server_schedule.h"

#include "server/process_registry.h"
#include "server/server_owner.h"

#include <QDateTime>

namespace {

using namespace std::chrono;

// The first of `times` (minutes after midnight, sorted) after `after`, in local time.
Clock::TimePoint nextRestartTime(const RestartTimes &times, Clock::TimePoint after)
{
    const QDateTime from = Clock::dateTimeOf(after);
    for (int day = 0; day <= 1; ++day) {
        for (int time : times) {
            const QDateTime candidate(from.date().addDays(day), QTime(time / 60, time % 60));
            if (candidate > from)
                return Clock::TimePoint(milliseconds(candidate.toMSecsSinceEpoch()));
        }
    }
    return after + days(1);
}

QString localTimeText(Clock::TimePoint time) { return Clock::dateTimeOf(time).toString(QStringLiteral("HH:mm")); }

}  // namespace

ServerSchedule::ServerSchedule(ProcessRegistry &registry, std::string installDir, Clock &clock, QObject *parent)
    : QObject(parent), m_registry(registry), m_installDir(std::move(installDir)), m_clock(clock)
{
    connect(&m_registry.owner(m_installDir), &ServerOwner::updateStatusChanged, this, &ServerSchedule::updateFound);
}

void ServerSchedule::setRestartTimes(const RestartTimes &times)
{
    if (times == m_times)
        return;
    m_times = times;
    m_lastRestartTime = {};
    armNextRestart();
}

void ServerSchedule::setAutomaticUpdates(bool enabled)
{
    m_automaticUpdates = enabled;
    updateFound();
}

void ServerSchedule::armNextRestart()
{
    delete m_wait;
    m_wait = nullptr;
    m_nextRestartTime.reset();
    if (m_times.empty())
        return;
    m_wait = new QObject(this);
    const Clock::TimePoint restartAt = nextRestartTime(m_times, std::max(m_clock.now(), m_lastRestartTime));
    m_nextRestartTime = restartAt;
    // The first warning comes this long before; a restart time nearer than that warns with what is left.
    m_clock.callAtUnlessLate(
        restartAt - kRestartWarnings[0], m_wait, [this, restartAt] { restartTimeNear(restartAt); },
        [this, restartAt] { restartTimeLate(restartAt); });
}

std::optional<Clock::TimePoint> ServerSchedule::nextRestart() const
{
    if (m_planned)
        return m_planned->restartAt();
    return m_nextRestartTime;
}

void ServerSchedule::restartTimeNear(Clock::TimePoint restartAt)
{
    m_lastRestartTime = restartAt;
    plan(PlannedRestart::Why::Schedule, restartAt);
    armNextRestart();
}

// While the restart is still ahead, the players are warned with what is
// left. Once it has passed, it is skipped: a host expects the server to
// restart at the time chosen and after the warnings, not at a time nobody
// chose without a word; the next restart time is as usual. Every restart time
// passed by the same jump is skipped alike, so none runs in a burst.
void ServerSchedule::restartTimeLate(Clock::TimePoint restartAt)
{
    if (m_clock.now() < restartAt)
        return restartTimeNear(restartAt);
    m_lastRestartTime = restartAt;
    armNextRestart();
    if (m_registry.serverRunningIn(m_installDir)) {
        m_registry.owner(m_installDir)
            .note(PlannedRestart::tr("Scheduled restart"),
                  tr("The scheduled restart at %1 was skipped: the clock had passed it before the players could be "
                     "warned (the clock was set forward, or the computer was asleep).")
                      .arg(localTimeText(restartAt)));
    }
}

void ServerSchedule::updateFound()
{
    if (m_automaticUpdates && m_registry.owner(m_installDir).availableBuild())
        plan(PlannedRestart::Why::Update, m_clock.now() + kRestartWarnings[0]);
}

void ServerSchedule::plan(PlannedRestart::Why why, Clock::TimePoint restartAt)
{
    // A restart under way restarts the server once; an update waiting is installed by it.
    if (m_planned || !m_registry.serverRunningIn(m_installDir))
        return;
    m_planned = new PlannedRestart(m_registry, m_installDir, why, restartAt, m_clock, this);
    m_planned->start();
}
