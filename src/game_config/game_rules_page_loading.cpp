// The game rules screen's start: find the server's Game.ini and read it.
#include "game_config/game_rules_keys.h"
#include "game_config/game_rules_page.h"
#include "ini_file/game_settings_location.h"
#include "ini_file/ini_handler.h"
#include "platform/native_path.h"
#include "preferences/shared_preference_store.h"
#include "server/server_command_line.h"
#include "ui/guard_banner.h"

#include <QDir>

// Loading runs as a chain: preferences, install directory, config folder, file path, then the
// read. Each step uses the one before it, and _iniFilePath must be set before _loadFile, which
// dereferences it without a check.
void GameRulesPage::_initializeSettingsService()
{
    SharedPreferenceStore::instance().obtain(this, [this](PreferenceStore *store) {
        if (!store) {
            _failLoading(tr("The application's preferences could not be read."));
            return;
        }
        _settingsService.emplace(*store);
        // An empty install directory means the SteamCMD directory, as for the
        // server's install, its launch and its other file.
        _serverInstallDir =
            effectiveInstallDir(_settingsService->server(_serverId).appInstallDir(), _settingsService->commandPath());
        _configFolder = serverConfigFolderPath(_serverInstallDir);
        _iniFilePath = gameRulesFilePath(_configFolder);
        _loadFile(false);
    });
}

// Reads into a new handler and swaps it in only after the read has succeeded, so a failed reload
// leaves the current handler, lines and edits in place. `again` selects the failure route and the
// signal sent on success.
void GameRulesPage::_loadFile(bool again)
{
    // A missing file reads as an empty one: it is created by the first save, not before.
    auto *handler = new IniHandler(*_iniFilePath, this);
    handler->keepText();
    handler->load({}, this, [this, handler, again](const Result<Done> &loaded) {
        const QString filePath = QDir::toNativeSeparators(nativePath(*_iniFilePath));
        if (!loaded) {
            handler->deleteLater();
            // A first load that fails goes to the failure view, because _guardArea may still be
            // null at that point. A failed reload has a form to keep, so it only adds a warning
            // above it.
            if (!again) {
                _failLoading(tr("The file \"%1\" could not be loaded: %2.").arg(filePath, loaded.failure().reason));
                return;
            }
            _guardArea->showWarning(
                kSaveFailedWarning,
                tr("The file \"%1\" could not be read again: %2.").arg(filePath, loaded.failure().reason),
                {{tr("Dismiss"), [this] { _guardArea->clearWarning(kSaveFailedWarning); }}});
            return;
        }
        if (_iniHandler)
            _iniHandler->deleteLater();
        _iniHandler = handler;
        _lines = IniLines::fromText(handler->text());
        _loaded = true;
        // The lines now equal the file, so the counts are made equal: with 5 edits and 3 saved,
        // both become 5 and hasUnsavedEdits() turns false.
        _savedGeneration = _editGeneration;
        // Has to come before the guard area calls below: _guardArea starts as null, and on a first
        // load nothing earlier in this callback sets it.
        _redraw();
        _guardArea->clearWarning(kChangedOnDiskWarning);
        _guardArea->clearWarning(kSaveFailedWarning);
        _pointOutMisplacedKeys();
        emit again ? reloaded() : loadingEnded();
    });
}

void GameRulesPage::_failLoading(const QString &sentence)
{
    _loadFailure = sentence;
    _redraw();
    emit loadingEnded();
}

void GameRulesPage::_pointOutMisplacedKeys()
{
    std::vector<std::string> keys;
    // A key that stands on several lines is named once, in order of first appearance: A, B, A
    // gives A, B.
    for (const IniLines::Entry &entry : _lines.entriesOf(kGameRulesSection)) {
        if (belongsInServerSettings(entry.key) && std::find(keys.begin(), keys.end(), entry.key) == keys.end())
            keys.push_back(entry.key);
    }
    // Clearing matters after a reload, when a warning from the previous reading may still be
    // shown.
    if (keys.empty()) {
        _guardArea->clearWarning(kMisplacedKeysWarning);
        return;
    }
    QStringList names;
    for (const std::string &key : keys)
        names.append(QString::fromStdString(key));
    _guardArea->showWarning(kMisplacedKeysWarning,
                            tr("These keys belong in GameUserSettings.ini, where the game reads them; here they do "
                               "nothing: %1.")
                                .arg(names.join(QStringLiteral(", "))),
                            {{tr("Move to GameUserSettings.ini"), [this, keys] { _moveMisplacedKeys(keys); }}});
}
