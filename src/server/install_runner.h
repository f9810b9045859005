#pragma once

#include "platform/failure.h"
#include "server/install_options.h"
#include "server/install_progress.h"
#include "server/steamcmd_progress_reader.h"
#include "server/steamcmd_command_line.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>

#include <optional>
#include <string>

class ProcessRegistry;
class ProcessRun;

// What an install or update of the server needs, as the user confirmed it.
struct InstallRequest {
    // The "Command Path" text: SteamCMD's directory, with or without its final backslash.
    std::string commandPath;
    // Where the server goes; empty means the command path's text.
    std::string appInstallDir;
    SteamLogin login;
    // Where steamcmd.zip is fetched from when SteamCMD is missing.
    std::string downloadHost;
    InstallOptions options;
};

// One install or update of the server: fetches SteamCMD when it is missing,
// then runs it in a terminal and lists that run in the registry. It lives
// under the registry, not under a screen, so an install goes on when the
// screen that started it has gone; it deletes itself once it has finished.
class InstallRunner final : public QObject {
    Q_OBJECT

public:
    enum class Failure {
        // A step failed; the reason is its error.
        Failed,
        // Cancelled before SteamCMD had run to its end.
        Cancelled,
        // SteamCMD could not be downloaded or unpacked; what the attempt made is gone again.
        SteamCmdNotFetched,
    };
    Q_ENUM(Failure)

    using Why = FailureOf<Failure>;
    // SteamCMD ran to its end, whatever its exit code: how it ended, in words; or why not.
    using End = Result<QString, Why>;

    InstallRunner(InstallRequest request, ProcessRegistry &processes);
    ~InstallRunner() override;

    // Lines and even the end can come before this returns: connect first.
    void start();
    // Drops a download at once; asks a running SteamCMD to quit and ends its
    // processes when it has not quit within the options' time; between two
    // steps, the next one ends the install.
    void cancel();

signals:
    // One line of the install's own account of what it does.
    void lineAdded(const QString &line);
    // What SteamCMD prints, as it prints it.
    void outputArrived(const QByteArray &chunk);
    // Where the install stands now: its download of SteamCMD, or what SteamCMD's lines said last.
    void progressChanged(const InstallProgress &progress);
    // Emitted once, as the last thing the runner says.
    void finished(const InstallRunner::End &end);

private:
    void installSteamCmd(const std::string &directory);
    void downloadProgressed(qint64 received, qint64 total);
    void installApplication(const std::string &executable);
    void runSteamCmd(const std::string &executable);
    void readSteamCmdOutput(const QByteArray &chunk);
    void steamCmdEnded();
    void askSteamCmdToQuit();
    // Creates the directory when it is missing; gives whether it did.
    Result<bool> ensureDirectoryExists(const std::string &path);
    // SteamCMD's download or unpacking failed: removes what the attempt made
    // (the archive, and the directory when the attempt created it), and fails.
    void failFetching(const std::string &directory, bool madeDirectory, const QString &error);
    // Ends the install when it has been cancelled, for the step about to begin.
    bool endIfCancelled();
    void addLine(const QString &line);
    void fail(const QString &error);
    void finish(const End &end);

    InstallRequest m_request;
    ProcessRegistry &m_processes;
    bool m_started = false;
    bool m_cancelled = false;
    bool m_finished = false;
    QPointer<QObject> m_download;
    QPointer<ProcessRun> m_run;
    SteamCmdProgressReader m_progressReader;
};
