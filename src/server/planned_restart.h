#pragma once

#include "platform/failure.h"
#include "platform/clock.h"

#include <QObject>
#include <QString>

#include <chrono>
#include <functional>
#include <optional>
#include <string>

class ProcessRegistry;
class ProcessRun;
class ServerOwner;

// One restart of a running server that nobody clicks: at a time of day the
// host chose, or for a newer build. The players are warned in game at 15, 5
// and 1 minutes before (at once when nobody is online); then the world is
// saved and verified, the server stops, the saved world is backed up, its
// files are updated when a newer build waits, and it starts again. When any step fails, the server is left
// as that step left it (running, when its world could not be saved; down,
// when an update failed, so that the old build never starts unnoticed) and
// the server's history and status say why. Ends once, and deletes itself.
class PlannedRestart final : public QObject {
    Q_OBJECT

public:
    enum class Why { Schedule, Update };
    // How long an update waits for SteamCMD while it installs or updates another server.
    static constexpr std::chrono::hours kSteamCmdWait{2};
    // How long SteamCMD may print nothing while it updates: one silent for
    // longer has hung, and is ended (a download prints its progress every few seconds).
    static constexpr std::chrono::minutes kSteamCmdSilence{30};

    PlannedRestart(ProcessRegistry &registry, std::string installDir, Why why, Clock::TimePoint restartAt, Clock &clock,
                   QObject *parent = nullptr);

    void start();
    Why why() const { return m_why; }
    Clock::TimePoint restartAt() const { return m_restartAt; }

signals:
    // Emitted once: what the restart did, or why it was given up.
    void finished(const Result<QString> &restarted);

private:
    void warnOrStop();
    // Warns or stops at `when`, unless the clock has jumped past the restart time by then.
    void warnOrStopAt(Clock::TimePoint when);
    void warn(std::chrono::seconds left, int playersOnline);
    void stopServer(const QString &why);
    void backUpThen(std::function<void()> next);
    void update();
    // Updates once no other SteamCMD run is under way, within kSteamCmdWait.
    void waitForSteamCmd();
    // Ends the update `run` once it has printed nothing for kSteamCmdSilence.
    void endSteamCmdWhenSilent(ProcessRun *run);
    void startAgain(const QString &reason);
    void finish(const Result<QString> &restarted);
    // "The scheduled restart at 04:00", "The update to build 123".
    QString title() const;
    // What the server's history calls this restart's events.
    QString eventName() const;
    ServerOwner &owner() const;

    ProcessRegistry &m_registry;
    std::string m_installDir;
    Why m_why;
    Clock::TimePoint m_restartAt;
    Clock &m_clock;
    // The build an update is to install, as the last check found it.
    std::optional<std::string> m_expectedBuild;
    bool m_finished = false;
    // Whether the update is the step under way, rather than the stop or the start.
    bool m_updating = false;
    bool m_waitingForSteamCmd = false;
    Clock::TimePoint m_lastSteamCmdOutput;
    bool m_steamCmdSilent = false;
};
