/*
 * Carries one install from finding SteamCMD, through downloading and unpacking it when it is
 * missing, to running it and reporting how it ended. Control hops through the event loop: start()
 * either begins a download, whose callback goes on to installApplication(), or goes there
 * directly, and a zero timer then leads to runSteamCmd(), whose process signals lead to
 * steamCmdEnded(). A cancel acts on whichever of m_download and m_run is live; between steps it
 * only sets m_cancelled, which endIfCancelled() picks up at the next one. The ways out meet in
 * finish(), where m_finished lets the first end win and silences later lines.
 */
#include "server/install_runner.h"

#include "platform/byte_size.h"
#include "platform/downloader.h"
#include "platform/duration_text.h"
#include "platform/native_path.h"
#include "server/process_registry.h"
#include "server/process_run.h"
#include "server/server_owner.h"
#include "server/steamcmd_unpacking.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <string_view>

namespace {

// The text of an error that the install raises itself.
QString exception(const QString &message) { return InstallRunner::tr("Exception: ") + message; }

QString downloadProgressLine(qint64 received, qint64 total)
{
    // A negative total means the size is not known, so only the received amount is named.
    if (total < 0)
        return InstallRunner::tr("Downloading steamcmd.zip: %1 received.").arg(byteSizeText(received));
    return InstallRunner::tr("Downloading steamcmd.zip: %1 of %2 received.")
        .arg(byteSizeText(received), byteSizeText(total));
}

InstallProgress fetchingProgress(qint64 received, qint64 total)
{
    InstallProgress progress{InstallProgress::Stage::FetchingSteamCmd, std::nullopt, {}};
    // Leaves the percentage unset for an unknown (negative) total and avoids dividing by zero. The
    // received count is capped at the total: 3 of 4 bytes gives 75, and 5 of 4 gives 100 rather
    // than 125.
    if (total > 0)
        progress.percent = 100.0 * static_cast<double>(std::min(received, total)) / static_cast<double>(total);
    return progress;
}

}  // namespace

// The registry is also the QObject parent, so an install still under way is deleted along with it.
InstallRunner::InstallRunner(InstallRequest request, ProcessRegistry &processes)
    : QObject(&processes), m_request(std::move(request)), m_processes(processes)
{
}

InstallRunner::~InstallRunner() = default;

void InstallRunner::start()
{
    if (m_started)
        return;
    m_started = true;
    // A cancel() made before start() found nothing to stop and only set the flag; its end is
    // reported here.
    if (endIfCancelled())
        return;
    const std::string directory = steamCmdDirectory(m_request.commandPath);
    const std::string executable = steamCmdExecutable(directory);
    if (QFileInfo(nativePath(executable)).isFile())
        installApplication(executable);
    else
        installSteamCmd(directory);
}

void InstallRunner::installSteamCmd(const std::string &directory)
{
    addLine(tr("Install steamcmd."));
    // The total of -1 announces the stage without a percentage, as nothing is known of the size
    // yet.
    emit progressChanged(fetchingProgress(0, -1));
    const Result<bool> made = ensureDirectoryExists(directory);
    if (!made)
        return fail(made.failure().reason);
    // Kept for the download's callback: failFetching() may delete the whole folder only if this
    // attempt created it.
    const bool madeDirectory = made.value();

    // Strict mode rejects a malformed address instead of repairing it. The host is tested
    // separately because a URL can be valid without one.
    const QUrl source(QString::fromStdString(steamCmdDownloadUrl(m_request.downloadHost)), QUrl::StrictMode);
    if (!source.isValid() || source.host().isEmpty())
        return fail(exception(tr("Invalid download address %1").arg(source.toString())));
    // A listener may have cancelled on reading one of the lines above, when there was no download
    // yet for cancel() to delete.
    if (endIfCancelled())
        return;

    const InstallOptions &options = m_request.options;
    const DownloadLimits limits{options.downloadStallTimeout, options.downloadTimeLimit, options.downloadSizeLimit,
                                options.downloadProgressInterval};
    m_download = downloadFile(
        source, nativePath(steamCmdArchive(directory)), limits, this,
        [this, directory, madeDirectory](const DownloadResult &result) {
            // Cleared before anything else, so that a cancel raised by a line during unpacking
            // only sets the flag, and does not delete the download from inside its own callback.
            // runSteamCmd() then ends the install.
            m_download = nullptr;
            if (!result && result.failure().kind == DownloadFailure::Kind::BadStatus)
                return failFetching(directory, madeDirectory, exception(tr("Failed to download file.")));
            if (!result)
                return failFetching(directory, madeDirectory, result.failure().reason);
            const auto addUnpackingLine = [this](const QString &line) { addLine(line); };
            if (const Result<Done> unpacked =
                    unpackSteamCmd(directory, m_request.options.checkSignature, addUnpackingLine);
                !unpacked)
                return failFetching(directory, madeDirectory, unpacked.failure().reason);
            installApplication(steamCmdExecutable(directory));
        },
        [this](qint64 received, qint64 total) { downloadProgressed(received, total); });
}

void InstallRunner::downloadProgressed(qint64 received, qint64 total)
{
    // Whoever reads the line may cancel the install, which deletes the download and the callback with it.
    addLine(downloadProgressLine(received, total));
    // The runner can still be read after such a cancel, because finish() leaves its deletion to
    // the event loop.
    if (!m_finished)
        emit progressChanged(fetchingProgress(received, total));
}

void InstallRunner::installApplication(const std::string &executable)
{
    addLine(tr("Install application."));
    // SteamCMD starts from the event loop, after whoever started the install
    // or read this line has returned, so that a cancel in between keeps it
    // from starting at all.
    QTimer::singleShot(0, this, [this, executable] { runSteamCmd(executable); });
}

void InstallRunner::runSteamCmd(const std::string &executable)
{
    // Catches a cancel made during unpacking or while the zero timer was pending.
    if (endIfCancelled())
        return;
    const std::string installDir = effectiveInstallDir(m_request.appInstallDir, m_request.commandPath);
    // A restore may have begun while SteamCMD was fetched.
    if (const ServerOwner *server = m_processes.ownerOf(installDir))
        if (const std::optional<QString> busy = server->worldBusyReason())
            return fail(*busy);
    addLine(tr("Application Directory: ") + QString::fromStdString(installDir));
    addLine(tr("app id: ") + QLatin1String(dedicatedServerAppId));

    // Not a child of the runner: SteamCMD runs to its end whatever becomes of
    // the install that started it. In a terminal, SteamCMD writes its progress
    // as it goes; into a pipe it holds it back.
    auto *run =
        new ProcessRun(steamCmdInstallCommandLine(executable, installDir, m_request.login), ProcessOutput::Terminal);
    // Set before the run starts, because steamCmdEnded() and cancel() reach the process through
    // it.
    m_run = run;
    connect(run, &ProcessRun::outputArrived, this, &InstallRunner::outputArrived);
    connect(run, &ProcessRun::outputArrived, this, &InstallRunner::readSteamCmdOutput);
    connect(run, &ProcessRun::ended, this, &InstallRunner::steamCmdEnded);
    // Tied to the run itself, so it is freed even when the runner has gone; the deferred deletion
    // lets steamCmdEnded() still read its state.
    connect(run, &ProcessRun::ended, run, &QObject::deleteLater);
    run->start();
    m_processes.add(run, ProcessRegistry::Kind::SteamCmd, installDir);
}

void InstallRunner::readSteamCmdOutput(const QByteArray &chunk)
{
    if (m_progressReader.read(std::string_view(chunk.constData(), static_cast<std::size_t>(chunk.size()))))
        emit progressChanged(m_progressReader.progress());
}

void InstallRunner::steamCmdEnded()
{
    // Tested before the cancel flag, so a SteamCMD that never started is reported with its own
    // error even if a cancel came too.
    if (m_run->state() == ProcessRun::State::FailedToStart)
        return fail(m_run->startError());
    // A cancelled install ends as cancelled however the process ended, even if SteamCMD completed
    // its work before it could quit.
    if (m_cancelled) {
        const QString line = tr("Installation cancelled: the server's files may be incomplete, so run "
                                "Install Server again to validate them.");
        addLine(line);
        return finish(Why{Failure::Cancelled, line});
    }
    finish(m_run->howItEnded());
}

void InstallRunner::cancel()
{
    // A repeated cancel must not interrupt SteamCMD again or start a second quit timer.
    if (m_finished || m_cancelled)
        return;
    m_cancelled = true;
    // The callback goes with the download, so nothing else would end the install: it is finished
    // right here.
    if (m_download) {
        delete m_download;
        const QString line =
            tr("Installation cancelled: the download of steamcmd.zip was stopped and nothing of it was kept.");
        addLine(line);
        return finish(Why{Failure::Cancelled, line});
    }
    // Does not finish the install: that waits for the run's ended signal, so the end is reported
    // once SteamCMD is really gone.
    if (m_run && m_run->isRunning())
        askSteamCmdToQuit();
}

void InstallRunner::askSteamCmdToQuit()
{
    if (!m_run->interrupt()) {
        addLine(tr("Cancelling the installation: SteamCMD cannot be asked to quit, so its processes "
                   "are ended."));
        return m_run->endByForce();
    }
    // Copied out of the request because the timer's callback may outlive the runner that holds it.
    const auto timeout = m_request.options.steamCmdQuitTimeout;
    addLine(tr("Cancelling the installation: SteamCMD was asked to quit."));
    // Timed on the run, not on the runner: the cancel holds when the install has gone.
    QTimer::singleShot(timeout, m_run, [runner = QPointer<InstallRunner>(this), run = m_run.data(), timeout] {
        // The run may have ended in time without being deleted yet; once it is deleted, the
        // timer's callback is dropped with it.
        if (!run->isRunning())
            return;
        if (runner)
            runner->addLine(
                tr("SteamCMD did not quit within %1, so its processes were ended.").arg(durationText(timeout)));
        run->endByForce();
    });
}

Result<bool> InstallRunner::ensureDirectoryExists(const std::string &path)
{
    const QString directory = nativePath(path);
    if (QFileInfo(directory).isDir()) {
        addLine(tr("Directory already exists: ") + QString::fromStdString(path));
        return false;
    }
    // mkpath also creates missing parent folders. The global ::Failure is spelled out because
    // plain Failure means the runner's own enum here.
    if (!QDir().mkpath(directory))
        return ::Failure{tr("Cannot create directory %1").arg(QString::fromStdString(path))};
    addLine(tr("Directory created: ") + QString::fromStdString(path));
    return true;
}

void InstallRunner::failFetching(const std::string &directory, bool madeDirectory, const QString &error)
{
    // Removed on its own because a folder that was there before the attempt is kept.
    QFile::remove(nativePath(steamCmdArchive(directory)));
    // A directory this very attempt created holds nothing but what the attempt put there.
    if (madeDirectory)
        QDir(nativePath(directory)).removeRecursively();
    addLine(tr("Error: ") + error);
    finish(Why{Failure::SteamCmdNotFetched, error});
}

bool InstallRunner::endIfCancelled()
{
    if (!m_cancelled)
        return false;
    addLine(tr("Installation cancelled."));
    finish(Why{Failure::Cancelled, tr("Installation cancelled.")});
    return true;
}

void InstallRunner::addLine(const QString &line)
{
    if (!m_finished)
        emit lineAdded(line);
}

void InstallRunner::fail(const QString &error)
{
    // The line must come before finish(), after which addLine() emits nothing.
    addLine(tr("Error: ") + error);
    finish(Why{Failure::Failed, error});
}

void InstallRunner::finish(const End &end)
{
    if (m_finished)
        return;
    // Set before the signal, so that a listener calling cancel() from it changes nothing. Deletion
    // is deferred because callers further up the stack may still touch members.
    m_finished = true;
    emit finished(end);
    deleteLater();
}
