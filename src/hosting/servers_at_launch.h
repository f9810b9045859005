#pragma once

#include "platform/clock.h"
#include "preferences/settings_service.h"
#include "server/server_stop.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <chrono>
#include <functional>
#include <optional>
#include <vector>

class ConsoleChannel;
class ProcessRegistry;
class ServerStart;

// Starts, when Harbrix starts, the servers the host chose to start with it,
// as Run Server would: first it waits until the PC is on a network (a server
// that starts without one is not listed for the players), then it starts them
// one after the other, each a while after the one before, so that two servers
// do not load their worlds at the same time. A server that runs already, or
// whose world is being restored, is left as it is and holds up no other. The
// waits are on the registry's clock.
class ServersAtLaunch final : public QObject {
    Q_OBJECT

public:
    struct Timing {
        // Between the start of one server and that of the next.
        std::chrono::seconds between{30};
        // How often the network is looked at while there is none.
        std::chrono::seconds networkCheckEvery{5};
        // How long the servers wait for one at most: they start without it then.
        std::chrono::minutes longestNetworkWait{10};
    };

    // Runs go into `processes`, their output into `console` while it lives;
    // `networkUp` says whether the PC is on a network now.
    ServersAtLaunch(ProcessRegistry &processes, ConsoleChannel *console, std::function<bool()> networkUp,
                    QObject *parent = nullptr);

    // The servers of `settings` that start with Harbrix, in the order of the server list.
    static std::vector<ServerId> serversToStart(const SettingsService &settings);
    // Starts those servers; `finished` follows once the last has been started
    // (at once when there is none). The settings' store must outlive this object.
    void start(const SettingsService &settings, const ServerStop::Limits &saveLimits, Timing timing);
    void start(const SettingsService &settings, const ServerStop::Limits &saveLimits)
    {
        start(settings, saveLimits, {});
    }

signals:
    // One line of what it does, for the application's console.
    void lineAdded(const QString &line);
    // Once, when every server has been started or left as it was.
    void finished();

private:
    void lookAtNetwork();
    void startNext();
    void finish();

    ProcessRegistry &m_processes;
    QPointer<ConsoleChannel> m_console;
    std::function<bool()> m_networkUp;
    ServerStart *m_start;
    std::optional<SettingsService> m_settings;
    ServerStop::Limits m_saveLimits;
    Timing m_timing;
    std::vector<ServerId> m_left;
    Clock::TimePoint m_networkDeadline;
    bool m_finished = false;
};
