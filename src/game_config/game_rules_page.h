#pragma once

#include "game_config/form_rows.h"
#include "ini_file/ini_lines.h"
#include "preferences/settings_service.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>
#include <string>

class GameRulesForm;
class GuardBanner;
class IniHandler;
class QLabel;
class QLineEdit;
class QStackedLayout;
class QToolButton;

// The screen that edits the server's Game.ini, the game's rules: the common
// multipliers, the per-level stat multipliers by stat name and the item stack
// sizes and engram overrides, without INI syntax. Every line the form does not
// change is written back byte for byte, in the encoding the file had; a file
// that does not exist yet is created by the first save, with the section
// header the game reads.
//
// It keeps the guards of the game settings screen: each save keeps the
// replaced file as a backup (and "Restore…" brings one back), a file changed
// on disk since it was loaded is never overwritten without asking, leaving with
// unsaved edits asks first, and the guard area says when keys stand in the
// wrong one of the server's two files, with a button that moves them.
class GameRulesPage final : public QWidget {
    Q_OBJECT

public:
    explicit GameRulesPage(ServerId server = firstServerId, QWidget *parent = nullptr);
    ~GameRulesPage() override;

    bool isLoaded() const { return _iniHandler && _loaded; }
    const QString &loadFailure() const { return _loadFailure; }
    const std::optional<std::string> &iniFilePath() const { return _iniFilePath; }
    const std::string &serverInstallDir() const { return _serverInstallDir; }
    // The lines the form edits, once loaded.
    const IniLines &lines() const { return _lines; }
    GameRulesForm *form() const { return _form; }
    QToolButton *saveButton() const { return _saveButton; }
    QToolButton *restoreButton() const { return _restoreButton; }
    QLineEdit *searchField() const { return _searchField; }
    GuardBanner *guardArea() const { return _guardArea; }
    bool hasUnsavedEdits() const { return _editGeneration != _savedGeneration; }

    static const QString kChangedOnDiskWarning;
    static const QString kSaveFailedWarning;
    // Keys of GameUserSettings.ini stand in Game.ini.
    static const QString kMisplacedKeysWarning;

signals:
    void loadingEnded();
    void saveFinished(bool saved);
    void reloaded();
    // A move of keys to GameUserSettings.ini has ended, and the file is shown again.
    void moveFinished(bool moved);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    // Loading (game_rules_page_loading.cpp).
    void _initializeSettingsService();
    void _loadFile(bool again);
    void _failLoading(const QString &sentence);
    void _pointOutMisplacedKeys();

    // The views and the edits (game_rules_page.cpp).
    void _redraw();
    void _createFormView();
    void _createFailureView();
    void _placeSaveButton();
    void _connectForm();
    void _setValues(const QString &key, const std::vector<std::string> &values);
    bool _speaksJapanese() const;

    // Saving, leaving, restoring and moving (game_rules_page_saving.cpp).
    void _onSavePressed();
    void _saveGuarded(bool overwriteChangedFile, std::function<void(bool saved)> done);
    void _showChangedOnDisk();
    void _requestLeave(std::function<void()> leave);
    void _leaveScreen();
    void _openRestoreDialog();
    void _moveMisplacedKeys(std::vector<std::string> keys);

    std::optional<SettingsService> _settingsService;
    ServerId _serverId;
    std::string _serverInstallDir;
    std::string _configFolder;
    std::optional<std::string> _iniFilePath;
    IniHandler *_iniHandler = nullptr;
    bool _loaded = false;
    IniLines _lines;
    QString _loadFailure;

    int _editGeneration = 0;
    int _savedGeneration = 0;
    FormSearch _search;

    QStackedLayout *_views;
    QWidget *_loadingView;
    QWidget *_failureView = nullptr;
    QWidget *_formView = nullptr;
    GameRulesForm *_form = nullptr;
    GuardBanner *_guardArea = nullptr;
    QLineEdit *_searchField = nullptr;
    QLabel *_noMatchingRules = nullptr;
    QToolButton *_saveButton = nullptr;
    QToolButton *_restoreButton = nullptr;
};
