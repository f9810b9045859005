#pragma once

#include "game_config/form_rows.h"
#include "ini_file/ini_document.h"
#include "preferences/settings_service.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>
#include <string>

class GameSettingsForm;
class GuardBanner;
class IniHandler;
class QLabel;
class QLineEdit;
class QStackedLayout;
class QToolButton;

// The screen that edits the dedicated server's GameUserSettings.ini. It finds
// the file below the install directory (seeding it from the application's copy
// when it is missing), loads it with the client's sections hidden, completes it
// from the base file, and shows it as a form of check boxes and text fields
// that a save writes back together with the BattlEye choice.
//
// While loading it shows only a spinner; if loading fails it says why in one
// sentence, with a back control. Every step runs on the event loop with the
// screen as context, so closing the screen mid-way stops everything that is left.
//
// Around the specified save stand guards: each save keeps the replaced file as
// a backup (and "Restore…" brings one back), a file changed on disk since it was
// loaded is never overwritten without asking, leaving with unsaved edits asks
// first, and fields whose number has become text are marked. A search box
// filters the form. The guards speak through the guard area above the form.
class GameSettingsPage final : public QWidget {
    Q_OBJECT

public:
    // Edits the file of the server `server` of the host's list.
    explicit GameSettingsPage(ServerId server = firstServerId, QWidget *parent = nullptr);
    ~GameSettingsPage() override;

    bool isLoaded() const { return _iniHandler && _iniConfig; }
    // The sentence shown when loading failed, else empty.
    const QString &loadFailure() const { return _loadFailure; }
    const std::optional<std::string> &iniFilePath() const { return _iniFilePath; }
    // The install directory whose server this file configures, once known.
    const std::string &serverInstallDir() const { return _serverInstallDir; }
    // The document the form edits, once loaded.
    IniDocument *iniConfig() const { return _iniConfig; }
    // The form, once it has been shown.
    GameSettingsForm *form() const { return _form; }
    QToolButton *saveButton() const { return _saveButton; }
    QToolButton *restoreButton() const { return _restoreButton; }
    QLineEdit *searchField() const { return _searchField; }
    // Where warnings that guard the file stand, above the form, once it has
    // been shown (see GuardBanner). A warning stays until its owner clears it.
    GuardBanner *guardArea() const { return _guardArea; }
    // Reads the file again, dropping the edits (after another part of the
    // program has rewritten it); `reloaded` follows.
    void readFileAgain() { _reload(); }
    // True while the form holds edits that no save has written.
    bool hasUnsavedEdits() const { return _editGeneration != _savedGeneration; }

    // The ids under which this screen shows its own warnings in the guard area.
    static const QString kChangedOnDiskWarning;
    static const QString kSaveFailedWarning;
    // The install directory holds no server.
    static const QString kNoServerWarning;

signals:
    // Loading has ended, once: the form is shown or the failure is.
    void loadingEnded();
    // A save has ended and its notice is shown.
    void saveFinished(bool saved);
    // The file was read again (after "Reload" or a restore) and is shown.
    void reloaded();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    // Loading (game_settings_page_loading.cpp).
    void _initializeSettingsService();
    void _loadSettings();
    void createGameUserSettings(const std::string &path);
    void _loadServerFile();
    void _failLoading(const QString &sentence);
    // Reads the file again into a new handler, dropping the edits.
    void _reload();

    // The views and the form (game_settings_page.cpp).
    void _redraw();
    void _showForm();
    void _createFormView();
    // Says above the form when the install directory holds no server to read the file.
    void _warnWhenNoServerIsInstalled();
    // Says once, after seeding a new file, that its remote console is on and where its admin password is.
    void _tellRemoteConsoleIsOn();
    void _createFailureView();
    void _placeSaveButton();
    void _setShownValue(const QString &section, const QString &key, int valueIndex, const QString &value);
    void _noteEdit() { ++_editGeneration; }
    QString _problemOf(const FormItem &item) const;
    QString _portProblemOf(const FormItem &item) const;
    QString _numberProblemOf(const FormItem &item) const;
    int _countValuesNoLongerNumbers() const;
    int _countPortsOutOfRange() const;

    // Saving (game_settings_page_saving.cpp).
    void _onSavePressed();
    // Saves, first asking whether to save anyway when values that held numbers
    // in the file no longer do. `done` runs once the save has ended; nothing
    // runs when the user answers Cancel.
    void _saveAfterAsking(std::function<void(bool saved)> done);
    void _saveSettings(std::function<void(bool saved)> done);
    void _saveGuarded(bool overwriteChangedFile, std::function<void(bool saved)> done);
    void _showChangedOnDisk();

    // Leaving and restoring (game_settings_page_leaving.cpp).
    void _requestLeave(std::function<void()> leave);
    void _leaveScreen();
    void _openRestoreDialog();

    std::optional<SettingsService> _settingsService;
    ServerId _serverId;
    std::string _appInstallDir;
    std::string _serverInstallDir;
    bool _noBattlEye = false;
    IniHandler *_iniHandler = nullptr;
    std::optional<std::string> _iniFilePath;
    std::string iniDirPath;
    IniDocument *_iniConfig = nullptr;
    // What the base file adds to an existing server file; kept until merged.
    std::optional<IniDocument> _baseConfig;
    QString _loadFailure;

    // Edits count up; a save remembers the count it wrote.
    int _editGeneration = 0;
    int _savedGeneration = 0;
    FormSearch _search;
    // The window whose closing this screen guards while it is shown.

    QStackedLayout *_views;
    QWidget *_loadingView;
    QWidget *_failureView = nullptr;
    QWidget *_formView = nullptr;
    GameSettingsForm *_form = nullptr;
    GuardBanner *_guardArea = nullptr;
    QLineEdit *_searchField = nullptr;
    QLabel *_noMatchingSettings = nullptr;
    QToolButton *_saveButton = nullptr;
    QToolButton *_restoreButton = nullptr;
};
