#pragma once

#include "platform/failure.h"
#include "server/rcon_client.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <chrono>
#include <string>

class LogFollower;
class ProcessRun;
class ServerRemoteConsole;
class QTimer;

// Stops a running server without losing its world: reads the remote console's
// settings from the server's GameUserSettings.ini, makes sure that the port
// belongs to this server's own processes before it sends the admin password
// there, logs in, sends SaveWorld and goes on only when the game answers that
// the world was saved and its log says so too (a line written after the
// command, so an older save does not count), sends DoExit and waits for the server's whole process
// tree to end. It never ends the server by force; when it cannot stop the
// server it says why and leaves the choice to the user.
class ServerStop final : public QObject {
    Q_OBJECT

public:
    struct Limits {
        RconClient::Limits rcon;
        // From DoExit to the end of the server's last process.
        std::chrono::milliseconds exit{std::chrono::minutes(2)};
        // From the game's answer to SaveWorld to its log's word that the save is complete.
        std::chrono::milliseconds saveLogged{std::chrono::seconds(30)};
        // Whether the log's word is needed; the host may go on without it.
        bool requireLoggedSave = true;
        // Ends once the save is confirmed, without DoExit: the world is on
        // disk, to be copied while the server runs on.
        bool saveOnly = false;
    };

    enum class Ending {
        Stopped,
        // Only with `saveOnly`: the save is confirmed and the server runs on.
        Saved,
    };
    Q_ENUM(Ending)

    enum class Failure {
        // The file does not let the remote console in; nothing was sent.
        RconNotEnabled,
        // The remote console's port is not this server's; nothing was sent.
        NotThisServer,
        // The remote console could not be reached or refused the login.
        RconFailed,
        // SaveWorld did not bring the game's own answer; the server was not asked to exit.
        SaveNotConfirmed,
        // The game answered, but its log did not say that the save was complete; the
        // server was not asked to exit.
        SaveNotLogged,
        // DoExit was sent but the server's processes did not all end in time.
        DidNotExit,
    };
    Q_ENUM(Failure)

    using Why = FailureOf<Failure>;
    using End = Result<Ending, Why>;

    // The game's answer to SaveWorld once the world is on disk.
    static constexpr const char *kWorldSavedAnswer = "World Saved";

    ServerStop(ProcessRun &run, std::string installDir, Limits limits, QObject *parent = nullptr);

    void start();
    // What the stop is doing now, as a sentence for the user.
    QString step() const { return m_step; }
    bool isFinished() const { return m_finished; }

signals:
    void progress(const QString &step);
    // Emitted once.
    void finished(const ServerStop::End &end);

private:
    void report(const QString &step);
    void saveWorld();
    void watchLogForSave();
    void saveAnswered();
    void exitServer();
    void finish(const End &end);

    QPointer<ProcessRun> m_run;
    std::string m_installDir;
    Limits m_limits;
    ServerRemoteConsole *m_console;
    QTimer *m_exitWait;
    QTimer *m_saveLogWait;
    LogFollower *m_saveLog = nullptr;
    bool m_saveAnswered = false;
    bool m_saveLogged = false;
    bool m_exitAsked = false;
    QString m_step;
    bool m_finished = false;
};
