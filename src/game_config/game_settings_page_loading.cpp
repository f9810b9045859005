// The game settings screen's start: find or seed the server's file, load it
// and complete it from the base file.
#include "server/server_command_line.h"
#include "game_config/config_merge.h"
#include "ini_file/game_settings_location.h"
#include "game_config/game_settings_page.h"
#include "ini_file/ini_handler.h"
#include "hosting/seed_rcon_port.h"
#include "hosting/seed_settings.h"
#include "platform/background_work.h"
#include "platform/native_path.h"
#include "preferences/shared_preference_store.h"
#include "ui/guard_banner.h"

#include <QDir>
#include <QFileInfo>

namespace {

// mkpath creates missing parent folders too and returns true when the folder already exists, so
// false means a real failure.
bool ensureDirectoryExists(const std::string &path) { return QDir().mkpath(nativePath(path)); }

// False for a directory of that name as well as for a missing path; a symbolic link counts by what
// it points to.
bool checkFileExists(const std::string &path) { return QFileInfo(nativePath(path)).isFile(); }

// The warning is shown and dismissed under this one key, so both calls must use the same string.
const QString kRemoteConsoleOnNotice = QStringLiteral("remoteConsoleOn");

}  // namespace

// Runs the start as a chain: preferences, install directory, configuration folder, then the file
// itself. Each step needs the result of the one before, and a failing step ends the chain through
// _failLoading, so loadingEnded is emitted on that way out too.
void GameSettingsPage::_initializeSettingsService()
{
    SharedPreferenceStore::instance().obtain(this, [this](PreferenceStore *store) {
        if (!store) {
            _failLoading(tr("The application's preferences could not be read."));
            return;
        }
        _settingsService.emplace(*store);
        // Must come before the install directory is worked out: it fills _appInstallDir, which the
        // next statement reads.
        _loadSettings();
        // An empty install directory means the SteamCMD directory, as for the
        // server's install and launch.
        _serverInstallDir = effectiveInstallDir(_appInstallDir, _settingsService->commandPath());
        iniDirPath = serverConfigFolderPath(_serverInstallDir);
        _iniFilePath = serverSettingsFilePath(iniDirPath);
        // The folder has to exist before createGameUserSettings, which may write a new file into
        // it.
        if (!ensureDirectoryExists(iniDirPath)) {
            _failLoading(tr("The folder \"%1\" could not be created.").arg(nativePath(iniDirPath)));
            return;
        }
        createGameUserSettings(*_iniFilePath);
    });
}

// Copies this server's stored choices into members. _settingsService must already hold a value, as
// it is dereferenced unchecked.
void GameSettingsPage::_loadSettings()
{
    const ServerSettings server = _settingsService->server(_serverId);
    _appInstallDir = server.appInstallDir();
    _noBattlEye = server.noBattlEye();
}

// Takes one of two ways, both ending in _loadServerFile. A missing file is first written with
// seeded settings, and _baseConfig stays empty, so nothing is merged later. An existing file is
// left as it is on disk, and the base file is loaded first so that its content can be merged into
// the document.
void GameSettingsPage::createGameUserSettings(const std::string &path)
{
    if (!checkFileExists(path)) {
        // The copy runs to its end even when the screen has gone meanwhile;
        // the other servers' files are read there for the ports they take.
        runInBackground(
            this,
            [target = nativePath(path), ports = hostPortsBesides(*_settingsService, _serverId)] {
                // Works only on the captured values: the path and the ports were computed when the
                // lambda was created, before the background work began, so no member of the screen
                // is touched here.
                return writeSeededServerSettings(target, seedRconPort(ports));
            },
            [this](const Result<Done> &written) {
                if (!written) {
                    _failLoading(
                        tr("The file \"%1\" could not be created from the "
                           "application's copy: %2.")
                            .arg(QDir::toNativeSeparators(nativePath(*_iniFilePath)), written.failure().reason));
                    return;
                }
                // Connected before the load starts, so its end cannot be missed. Single shot,
                // because the notice belongs to the load that follows the creation of the file.
                connect(this, &GameSettingsPage::loadingEnded, this, &GameSettingsPage::_tellRemoteConsoleIsOn,
                        Qt::SingleShotConnection);
                _loadServerFile();
            });
        return;
    }
    auto *baseHandler = new IniHandler(kBaseSettingsFile, this);
    baseHandler->load(hiddenSettingsSections(), this, [this, baseHandler](const Result<Done> &loaded) {
        // Covers success and failure alike. The deletion waits for the event loop, so the
        // handler's configuration can still be moved out below.
        baseHandler->deleteLater();
        if (!loaded) {
            // Named in the system's own separators, however the path was put together.
            const QString basePath =
                QDir::toNativeSeparators(QDir::current().absoluteFilePath(nativePath(kBaseSettingsFile)));
            _failLoading(tr("The base file \"%1\" could not be loaded: %2.").arg(basePath, loaded.failure().reason));
            return;
        }
        _baseConfig = std::move(baseHandler->config());
        _loadServerFile();
    });
}

// Loads the server's file into the handler that the screen keeps, since saving later goes through
// the same one. _iniFilePath must be set by now.
void GameSettingsPage::_loadServerFile()
{
    _iniHandler = new IniHandler(*_iniFilePath, this);
    _iniHandler->load(hiddenSettingsSections(), this, [this](const Result<Done> &loaded) {
        if (!loaded) {
            const QString filePath = QDir::toNativeSeparators(nativePath(*_iniFilePath));
            _failLoading(tr("The file \"%1\" could not be loaded: %2.").arg(filePath, loaded.failure().reason));
            return;
        }
        // Points into the handler's own configuration, so it is valid only while that handler
        // lives; _reload replaces the two together.
        _iniConfig = &_iniHandler->config();
        // Merged before the form is built, so it never shows the file without
        // what the base file adds.
        if (_baseConfig) {
            mergeBaseConfigWithUserConfig(*_baseConfig, *_iniConfig);
            // The base is needed for this one merge only. Empty also means "nothing to merge".
            _baseConfig.reset();
        }
        _redraw();
        emit loadingEnded();
    });
}

// Reads the file again into a second handler, so that a failed read leaves the current document
// and its edits in place. Unlike the first load, this merges nothing from the base file.
void GameSettingsPage::_reload()
{
    auto *handler = new IniHandler(*_iniFilePath, this);
    handler->load(hiddenSettingsSections(), this, [this, handler](const Result<Done> &loaded) {
        if (!loaded) {
            handler->deleteLater();
            const QString filePath = QDir::toNativeSeparators(nativePath(*_iniFilePath));
            _guardArea->showWarning(
                kSaveFailedWarning,
                tr("The file \"%1\" could not be read again: %2.").arg(filePath, loaded.failure().reason),
                {{tr("Dismiss"), [this] { _guardArea->clearWarning(kSaveFailedWarning); }}});
            return;
        }
        IniHandler *old = _iniHandler;
        _iniHandler = handler;
        _iniConfig = &_iniHandler->config();
        // Deleted only once control is back in the event loop, when _iniConfig already points into
        // the new handler and _redraw has run.
        old->deleteLater();
        // The edits went with the old document, so the current generation counts as saved: with 7
        // edited and 5 saved, both are 7 afterwards.
        _savedGeneration = _editGeneration;
        _guardArea->clearWarning(kChangedOnDiskWarning);
        _guardArea->clearWarning(kSaveFailedWarning);
        _redraw();
        emit reloaded();
    });
}

// The common end of every failed step of the start. It emits loadingEnded just as a successful
// load does, so a listener has to check whether anything was loaded.
void GameSettingsPage::_failLoading(const QString &sentence)
{
    _loadFailure = sentence;
    // The base file may have loaded before the server's file failed; without this it would stay in
    // memory unmerged.
    _baseConfig.reset();
    _redraw();
    emit loadingEnded();
}

void GameSettingsPage::_warnWhenNoServerIsInstalled()
{
    const QString server = QDir::toNativeSeparators(nativePath(serverExecutable(_serverInstallDir)));
    // A directory at that path does not count as an installed server.
    if (QFileInfo(server).isFile())
        return;
    _guardArea->showWarning(
        kNoServerWarning,
        tr("No server is installed here: %1 does not exist. This file takes effect only once the server "
           "is installed in this directory (Install Server).")
            .arg(server),
        {{tr("Dismiss"), [this] { _guardArea->clearWarning(kNoServerWarning); }}});
}

void GameSettingsPage::_tellRemoteConsoleIsOn()
{
    // loadingEnded also follows a failed load, and then there is no new file on screen to speak
    // of.
    if (!isLoaded() || !_guardArea)
        return;
    _guardArea->showWarning(
        kRemoteConsoleOnNotice,
        tr("This new file turns the remote console (RCON) on, so that Stop can save the world first. Its admin "
           "password, which admin commands in game also take, is ServerAdminPassword below (Show reveals it)."),
        {{tr("Dismiss"), [this] { _guardArea->clearWarning(kRemoteConsoleOnNotice); }}});
}
