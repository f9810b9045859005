#pragma once

#include "hosting/workflow_refusal.h"
#include "platform/failure.h"
#include "preferences/server_settings.h"
#include "server/server_stop.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <optional>
#include <string>

class ConsoleChannel;
class ProcessRegistry;
class SettingsService;

// What a start of the server takes besides the host's settings.
struct ServerStartRequest {
    // The folder the server is installed in, as a whole path (SteamCMD's directory when none was given).
    std::string installDir;
    // The "Command Path" text: the SteamCMD that updates the server while it runs.
    std::string commandPath;
    // How long a save before a planned restart or a backup waits at each step.
    ServerStop::Limits saveLimits;
};

// The start of a host's server from the Run Server button: the launch
// choices as the settings hold them when it starts, a first
// GameUserSettings.ini with the remote console on, the server's process with
// its output in the console, and its run in the registry, which follows it
// from then on. The run goes on whatever becomes of this object.
class ServerStart final : public QObject {
    Q_OBJECT

public:
    enum class Failure {
        // It did not begin; the reason says why.
        Refused,
        // The server's process could not be started; the reason is its error.
        NotStarted,
        // No server is installed in the directory; the reason names what is missing.
        NotInstalled,
    };
    Q_ENUM(Failure)

    // The server's run has ended, or why there was none.
    using End = Result<Done, FailureOf<Failure>>;

    // Runs are listed in `processes`; what they print goes into `console` while it lives.
    ServerStart(ProcessRegistry &processes, ConsoleChannel *console, QObject *parent = nullptr);

    // Why no server can be started in `installDir` now; none when it can.
    std::optional<WorkflowRefusal> refusal(const std::string &installDir) const;
    // Starts the server `id` as `request` and `settings` say, or ends
    // refused. Without settings, the server starts with the default choices,
    // once, and is left alone. The end can come before this returns: connect first.
    void start(const ServerStartRequest &request, const SettingsService *settings, ServerId id);

signals:
    // One line of the start's own account of what it does.
    void lineAdded(const QString &line);
    // Emitted once per start: at once when it is refused, otherwise when the
    // run has ended, or why the server was not started or could not be.
    void finished(const ServerStart::End &end);

private:
    ProcessRegistry &m_processes;
    QPointer<ConsoleChannel> m_console;
};
