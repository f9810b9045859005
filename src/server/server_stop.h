#pragma once

#include "server/rcon_client.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <chrono>
#include <string>

class ProcessRun;
class QTimer;

// Stops a running server without losing its world: reads the remote console's
// settings from the server's GameUserSettings.ini, logs in, sends SaveWorld and
// waits for its answer, sends DoExit and waits for the server's whole process
// tree to end. It never ends the server by force; when it cannot stop the
// server it says why and leaves the choice to the user.
class ServerStop final : public QObject {
    Q_OBJECT

public:
    struct Limits {
        RconClient::Limits rcon;
        // From DoExit to the end of the server's last process.
        std::chrono::milliseconds exit{std::chrono::minutes(2)};
    };

    enum class Outcome {
        Stopped,
        // The file does not let the remote console in; nothing was sent.
        RconNotEnabled,
        // The remote console could not be reached, refused the login or failed to save.
        RconFailed,
        // DoExit was sent but the server's processes did not all end in time.
        DidNotExit,
    };
    Q_ENUM(Outcome)

    ServerStop(ProcessRun &run, std::string installDir, Limits limits, QObject *parent = nullptr);

    void start();

signals:
    // What the stop is doing now, as a sentence for the user.
    void progress(const QString &step);
    // Emitted once.
    void finished(ServerStop::Outcome outcome, const QString &reason);

private:
    void connectToServer(const std::string &settingsFile);
    void saveWorld();
    void exitServer();
    void finish(Outcome outcome, const QString &reason);

    QPointer<ProcessRun> m_run;
    std::string m_installDir;
    Limits m_limits;
    RconClient *m_client;
    QTimer *m_exitWait;
    bool m_finished = false;
};
