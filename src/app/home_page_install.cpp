// The home screen's server installation through SteamCMD: the install dialog,
// fetching SteamCMD when it is missing, and the SteamCMD run.
#include "app/command_runner.h"
#include "app/home_page.h"
#include "app/install_dialog.h"
#include "server/steamcmd_command_line.h"
#include "platform/byte_size.h"
#include "platform/duration_text.h"
#include "platform/downloader.h"
#include "platform/native_path.h"
#include "platform/unzip.h"
#include "preferences/settings_service.h"
#include "preferences/shared_preference_store.h"
#include "server/process_registry.h"
#include "server/process_run.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimer>
#include <QUrl>

namespace {

bool fileExists(const std::string &path) { return QFileInfo(nativePath(path)).isFile(); }

// The text of an error that the workflow raises itself.
QString exception(const QString &message) { return QStringLiteral("Exception: ") + message; }

// Every unpacked file of SteamCMD's name is checked, in whatever folder or
// letter case, so that no path to the program escapes the check.
bool isSteamCmdProgram(const QString &path)
{
    return QFileInfo(path).fileName().compare(QLatin1String("steamcmd.exe"), Qt::CaseInsensitive) == 0;
}

QString removedLine(const QString &path)
{
    return QStringLiteral("Removed the unpacked %1: it failed the signature check, so it is not run.").arg(path);
}

QString downloadProgressLine(qint64 received, qint64 total)
{
    if (total < 0)
        return QStringLiteral("Downloading steamcmd.zip: %1 received.").arg(byteSizeText(received));
    return QStringLiteral("Downloading steamcmd.zip: %1 of %2 received.")
        .arg(byteSizeText(received), byteSizeText(total));
}

}  // namespace

void MyHomePage::_runSteamCMD()
{
    SharedPreferenceStore::instance().obtain(this, [this](PreferenceStore *store) {
        if (!store)
            return;
        const SettingsService settings(*store);
        _commandPathText = settings.commandPath();
        _showInstallDialog(settings.appInstallDir(), settings.loginId(), settings.password(), *store,
                           settings.useAnonymousAccess());
    });
}

void MyHomePage::_showInstallDialog(const std::string &appInstallDir, const std::string &loginId,
                                    const std::string &password, PreferenceStore &store, bool useAnonymousAccess)
{
    auto *dialog =
        new InstallDialog(_commandPathText, {appInstallDir, loginId, password, "", useAnonymousAccess}, this);
    connect(dialog, &InstallDialog::commandPathEdited, this,
            [this](const std::string &text) { _commandPathText = text; });
    connect(dialog, &InstallDialog::cancelled, this, [this] {
        _isBusy = false;
        _isConsoleVisible = false;
        _redraw();
    });
    connect(dialog, &InstallDialog::confirmed, this,
            [this, &store](const InstallDialogValues &values) { _confirmInstall(store, values); });
    dialog->open();
}

void MyHomePage::_confirmInstall(PreferenceStore &store, const InstallDialogValues &values)
{
    if (_isServerRunningIn(effectiveInstallDir(values.appInstallDir, _commandPathText),
                           ServerRunningDialog::Asked::InstallServer))
        return;
    _isBusy = true;
    _isConsoleVisible = true;
    _isInstalling = true;
    _isInstallCancelled = false;
    _redraw();

    // Stored as typed; the two-factor code never is.
    SettingsService settings(store);
    settings.useAnonymousAccess(values.useAnonymousAccess);
    settings.commandPath(_commandPathText);
    settings.appInstallDir(values.appInstallDir);
    settings.loginId(values.loginId);
    settings.password(values.password, _consoleLineIfPasswordNotStored());

    _commandPath = _commandPathText;
    _appInstallDir = values.appInstallDir;
    _loginId = values.loginId;
    _password = values.password;
    _twoFactorCode = values.twoFactorCode;

    const std::string directory = steamCmdDirectory(_commandPathText);
    const std::string executable = steamCmdExecutable(directory);
    if (fileExists(executable))
        _installApplication(executable);
    else
        _installSteamCMD(store, directory);
}

void MyHomePage::_installSteamCMD(PreferenceStore &store, const std::string &directory)
{
    _appendConsoleLine(QStringLiteral("Install steamcmd."));
    if (const std::optional<QString> error = ensureDirectoryExists(directory))
        return _failInstall(*error);

    const QUrl source(QString::fromStdString(steamCmdDownloadUrl(SettingsService(store).downloadHost())),
                      QUrl::StrictMode);
    if (!source.isValid() || source.host().isEmpty())
        return _failInstall(exception(QStringLiteral("Invalid download address %1").arg(source.toString())));

    const DownloadLimits limits{_installOptions.downloadStallTimeout, _installOptions.downloadTimeLimit,
                                _installOptions.downloadSizeLimit, _installOptions.downloadProgressInterval};
    _installDownload = downloadFile(
        source, nativePath(steamCmdArchive(directory)), limits, this,
        [this, directory](const DownloadResult &result) {
            _installDownload = nullptr;
            if (result.outcome == DownloadResult::Outcome::BadStatus)
                return _failInstall(exception(QStringLiteral("Failed to download file.")));
            if (!result.saved())
                return _failInstall(result.error);
            _finishSteamCMDBootstrap(directory);
        },
        [this](qint64 received, qint64 total) { _appendConsoleLine(downloadProgressLine(received, total)); });
}

void MyHomePage::_finishSteamCMDBootstrap(const std::string &directory)
{
    const std::string archive = steamCmdArchive(directory);
    const QString executable = nativePath(steamCmdExecutable(directory));
    // A freshly fetched program takes its place only with Valve's valid
    // signature, so that no later install finds and runs one that failed.
    bool executableChecked = false;
    const UnpackedFileCheck checkPrograms =
        [this, &executableChecked](const QString &destination, const QString &unpacked) -> std::optional<QString> {
        if (!isSteamCmdProgram(destination))
            return std::nullopt;
        executableChecked = true;
        std::optional<QString> refusal = _installOptions.checkSignature(unpacked);
        if (refusal)
            refusal->replace(unpacked, QDir::toNativeSeparators(destination));
        return refusal;
    };
    if (fileExists(archive)) {
        const UnzipResult unpacked = unzip(nativePath(archive), nativePath(directory), checkPrograms);
        for (const QString &entry : unpacked.skippedEntries)
            _appendConsoleLine(QStringLiteral("Skipped archive entry outside the SteamCMD directory: ") + entry);
        if (!unpacked.refusedDestination.isEmpty()) {
            _appendConsoleLine(removedLine(QDir::toNativeSeparators(unpacked.refusedDestination)));
            return _failInstall(exception(unpacked.error.value_or(QString())));
        }
        if (unpacked.error)
            return _failInstall(*unpacked.error);
    }
    if (!QFileInfo(executable).isFile())
        return _failInstall(exception(QStringLiteral("steamcmd.exe notfound.")));
    if (!executableChecked) {
        if (const std::optional<QString> refusal = _installOptions.checkSignature(executable)) {
            QFile::remove(executable);
            _appendConsoleLine(removedLine(executable));
            return _failInstall(exception(*refusal));
        }
    }
    _installApplication(steamCmdExecutable(directory));
}

void MyHomePage::_installApplication(const std::string &steamcmdPath)
{
    _appendConsoleLine(QStringLiteral("Install application."));
    _runActualSteamCMD(steamcmdPath);
}

void MyHomePage::_runActualSteamCMD(const std::string &steamcmdPath)
{
    SharedPreferenceStore::instance().obtain(this, [this, steamcmdPath](PreferenceStore *store) {
        if (_isInstallCancelled) {
            _appendConsoleLine(QStringLiteral("Installation cancelled."));
            return _endInstall();
        }
        if (!store)
            return _failInstall(exception(QStringLiteral("The preferences could not be loaded.")));
        const bool anonymous = SettingsService(*store).useAnonymousAccess();

        _appInstallDir = effectiveInstallDir(_appInstallDir, _commandPath);
        _appendConsoleLine(QStringLiteral("Application Directory: ") + QString::fromStdString(_appInstallDir));
        _appendConsoleLine(QStringLiteral("app id: ") + QLatin1String(dedicatedServerAppId));

        const CommandLine command =
            steamCmdInstallCommandLine(steamcmdPath, _appInstallDir, {anonymous, _loginId, _password, _twoFactorCode});
        // In a terminal, SteamCMD writes its progress as it goes; into a pipe it holds it back.
        _installRun = runToConsole(
            command, _consoleChannel, this,
            [this](std::optional<QString> error) {
                if (error)
                    _appendConsoleLine(QStringLiteral("Error: ") + *error);
                else if (_isInstallCancelled)
                    _appendConsoleLine(QStringLiteral("Installation cancelled: the server's files may be incomplete, "
                                                      "so run Install Server again to validate them."));
                _endInstall();
            },
            ProcessOutput::Terminal);
        _processes->add(_installRun, ProcessRegistry::Kind::SteamCmd, _appInstallDir);
    });
}

void MyHomePage::_failInstall(const QString &error)
{
    _appendConsoleLine(QStringLiteral("Error: ") + error);
    _endInstall();
}

void MyHomePage::_endInstall()
{
    _isBusy = false;
    _isInstalling = false;
    _redraw();
}

void MyHomePage::_cancelInstall()
{
    if (!_isInstalling || _isInstallCancelled)
        return;
    _isInstallCancelled = true;
    _redraw();
    if (_installDownload) {
        delete _installDownload;
        _appendConsoleLine(QStringLiteral("Installation cancelled: the download of steamcmd.zip was stopped and "
                                          "nothing of it was kept."));
        return _endInstall();
    }
    if (_installRun && _installRun->isRunning())
        return _askSteamCMDToQuit();
    // Between two steps: the next one sees the cancel and ends the install.
}

void MyHomePage::_askSteamCMDToQuit()
{
    if (!_installRun->interrupt()) {
        _appendConsoleLine(QStringLiteral("Cancelling the installation: SteamCMD cannot be asked to quit, so its "
                                          "processes are ended."));
        return _installRun->endByForce();
    }
    const auto timeout = _installOptions.steamCmdQuitTimeout;
    _appendConsoleLine(QStringLiteral("Cancelling the installation: SteamCMD was asked to quit."));
    // The run outlives this screen; the cancel holds after the screen has gone.
    QTimer::singleShot(timeout, _installRun, [home = QPointer<MyHomePage>(this), run = _installRun.data(), timeout] {
        if (!run->isRunning())
            return;
        if (home)
            home->_appendConsoleLine(QStringLiteral("SteamCMD did not quit within %1, so its processes were ended.")
                                         .arg(durationText(timeout)));
        run->endByForce();
    });
}

std::optional<QString> MyHomePage::ensureDirectoryExists(const std::string &path)
{
    const QString directory = nativePath(path);
    if (QFileInfo(directory).isDir()) {
        _appendConsoleLine(QStringLiteral("Directory already exists: ") + QString::fromStdString(path));
        return std::nullopt;
    }
    if (!QDir().mkpath(directory))
        return QStringLiteral("Cannot create directory %1").arg(QString::fromStdString(path));
    _appendConsoleLine(QStringLiteral("Directory created: ") + QString::fromStdString(path));
    return std::nullopt;
}
