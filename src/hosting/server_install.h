#pragma once

#include "hosting/install_dialog_values.h"
#include "hosting/workflow_refusal.h"
#include "platform/failure.h"
#include "preferences/server_settings.h"
#include "server/install_options.h"
#include "server/install_runner.h"
#include "server/steamcmd_command_line.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>

#include <optional>
#include <string>
#include <utility>

class PreferenceStore;
class ProcessRegistry;
class SettingsService;

// Why an install did not run to its end.
enum class InstallFailure {
    // It did not begin; the reason says why.
    Refused,
    // A step failed; the reason is its error.
    Failed,
    // Cancelled before SteamCMD had run to its end.
    Cancelled,
    // SteamCMD could not be downloaded or unpacked; nothing of the attempt was kept.
    SteamCmdNotFetched,
};

// How an install ended: SteamCMD ran to its end, whatever its exit code, and
// the words say how it ended; or why not.
using InstallEnd = Result<QString, FailureOf<InstallFailure>>;

// The install or update of one of the host's servers, from the values the
// host confirmed to its end: stores them (never the two-factor code), fetches
// SteamCMD when it is missing and runs it. It holds the Steam login with its
// password and code for as long as one install runs, never longer, and lives
// under the registry, not under a screen, so that an install goes on when the
// screen that started it has gone. One install at a time; another may follow
// once it has finished.
class ServerInstall final : public QObject {
    Q_OBJECT

public:
    explicit ServerInstall(ProcessRegistry &processes);
    ~ServerInstall() override;

    // What the installs take from the platform from now on.
    void setOptions(InstallOptions options) { m_options = std::move(options); }
    bool isRunning() const { return m_running; }

    // Why the server `id` cannot be installed from the SteamCMD of
    // `commandPath` into `appInstallDir` now; none when it can.
    std::optional<WorkflowRefusal> refusal(const SettingsService &settings, ServerId id, const std::string &commandPath,
                                           const std::string &appInstallDir) const;
    // Installs the server `id` from the SteamCMD of `commandPath` as `values`
    // say, storing them in `store` first, or ends refused. Ignored while an
    // install runs. Lines and even the end can come before this returns:
    // connect first.
    void start(PreferenceStore &store, ServerId id, const std::string &commandPath, const InstallDialogValues &values);
    // Ends the install as soon as it can: a download at once, SteamCMD once it has quit.
    void cancel();

signals:
    // One line of the install's own account of what it does.
    void lineAdded(const QString &line);
    // What SteamCMD prints, as it prints it.
    void outputArrived(const QByteArray &chunk);
    // Where the install under way stands now.
    void progressChanged(const InstallProgress &progress);
    // The credential store did not take the password; it was used for this install all the same.
    void passwordNotStored();
    // Emitted once per start, as the last thing the install says; never by an
    // install whose registry goes before it has finished.
    void finished(const InstallEnd &end);

private:
    void runnerFinished(const InstallRunner::End &end);
    void finish(const InstallEnd &end);
    void forgetLogin();

    ProcessRegistry &m_processes;
    InstallOptions m_options;
    bool m_running = false;
    // The login of the install under way. The runner takes its own copy for
    // SteamCMD's command line, and goes with it once it has finished.
    SteamLogin m_login;
    QPointer<InstallRunner> m_runner;
};
