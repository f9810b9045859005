/*
 * Starts a list of servers in turn without blocking: each step does its work, asks the registry's
 * clock to call the next one, and returns. The network is looked at first, again and again until
 * it is up or the deadline has passed; then servers are taken off the front of the list until none
 * is left.
 */
#include "hosting/servers_at_launch.h"

#include "console/console_channel.h"
#include "hosting/server_start.h"
#include "preferences/server_names.h"
#include "server/process_registry.h"
#include "server/server_command_line.h"

#include <algorithm>
#include <utility>

ServersAtLaunch::ServersAtLaunch(ProcessRegistry &processes, ConsoleChannel *console, std::function<bool()> networkUp,
                                 QObject *parent)
    : QObject(parent), m_processes(processes), m_console(console), m_networkUp(std::move(networkUp)),
      m_start(new ServerStart(processes, console, this))
{
    connect(m_start, &ServerStart::lineAdded, this, &ServersAtLaunch::lineAdded);
}

std::vector<ServerId> ServersAtLaunch::serversToStart(const SettingsService &settings)
{
    std::vector<ServerId> ids = settings.serverIds();
    std::erase_if(ids, [&settings](ServerId id) { return !settings.schedule(id).startWithHarbrix(); });
    return ids;
}

void ServersAtLaunch::start(const SettingsService &settings, const ServerStop::Limits &saveLimits, Timing timing)
{
    // Kept in the object because the later steps run from the clock, after this call has returned.
    m_settings = settings;
    m_saveLimits = saveLimits;
    m_timing = timing;
    m_left = serversToStart(settings);
    if (m_left.empty())
        return finish();
    m_networkDeadline = m_processes.clock().now() + m_timing.longestNetworkWait;
    lookAtNetwork();
}

void ServersAtLaunch::lookAtNetwork()
{
    if (m_networkUp())
        return startNext();
    Clock &clock = m_processes.clock();
    // Looked at only after the network itself, so a network that comes up at the last look still
    // counts. With a check every 5 seconds and a wait of 10 minutes, the look at 600 seconds is
    // the one that gives up.
    if (clock.now() >= m_networkDeadline) {
        emit lineAdded(tr("No network after %1 minutes: the servers that start with Harbrix start without one.")
                           .arg(m_timing.longestNetworkWait.count()));
        return startNext();
    }
    clock.callAt(clock.now() + m_timing.networkCheckEvery, this, [this] { lookAtNetwork(); });
}

void ServersAtLaunch::startNext()
{
    while (!m_left.empty()) {
        const ServerId id = m_left.front();
        // Taken off before anything is tried, so that a refused server is not met again by the
        // loop.
        m_left.erase(m_left.begin());
        const ServerSettings server = m_settings->server(id);
        const std::string commandPath = m_settings->commandPath();
        const std::string installDir = effectiveInstallDir(server.appInstallDir(), commandPath);
        // One that runs already, or cannot run now, loads no world: the next need not wait for it.
        if (const std::optional<WorkflowRefusal> refused = m_start->refusal(installDir)) {
            emit lineAdded(
                tr("%1 does not start with Harbrix: %2").arg(shownServerName(*m_settings, id), refused->reason));
            continue;
        }
        emit lineAdded(tr("Starting %1, as it starts with Harbrix.").arg(shownServerName(*m_settings, id)));
        m_start->start({installDir, commandPath, m_saveLimits}, &*m_settings, id);
        if (m_left.empty())
            break;
        Clock &clock = m_processes.clock();
        // The interval runs from the call to start, whatever comes of it. With 30 seconds between,
        // three servers start at 0, 30 and 60 seconds; if the second is refused at 30, the third
        // starts at 30 instead.
        clock.callAt(clock.now() + m_timing.between, this, [this] { startNext(); });
        return;
    }
    finish();
}

void ServersAtLaunch::finish()
{
    // The flag is set and tested in one step, so the signal goes out once in the life of this
    // object.
    if (std::exchange(m_finished, true))
        return;
    emit finished();
}
