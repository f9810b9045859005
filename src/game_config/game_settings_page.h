#pragma once

#include "game_config/ini_document.h"
#include "preferences/settings_service.h"

#include <QString>
#include <QWidget>

#include <chrono>
#include <functional>
#include <optional>
#include <string>

class GameSettingsForm;
class IniHandler;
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
class GameSettingsPage final : public QWidget {
    Q_OBJECT

public:
    static constexpr int kExistenceChecks = 5;
    static constexpr std::chrono::milliseconds kExistenceCheckPause{1000};

    explicit GameSettingsPage(QWidget *parent = nullptr);
    // `existenceCheckPause` stands in for the second between checks for the file.
    explicit GameSettingsPage(std::chrono::milliseconds existenceCheckPause, QWidget *parent = nullptr);
    ~GameSettingsPage() override;

    bool isLoaded() const { return _iniHandler && _iniConfig; }
    // The sentence shown when loading failed, else empty.
    const QString &loadFailure() const { return _loadFailure; }
    const std::optional<std::string> &iniFilePath() const { return _iniFilePath; }
    // The document the form edits, once loaded.
    IniDocument *iniConfig() const { return _iniConfig; }
    // The form, once it has been shown.
    GameSettingsForm *form() const { return _form; }
    QToolButton *saveButton() const { return _saveButton; }

signals:
    // Loading has ended, once: the form is shown or the failure is.
    void loadingEnded();
    // A save has ended and its notice is shown.
    void saveFinished(bool saved);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    // Loading (game_settings_page_loading.cpp).
    void _initializeSettingsService();
    void _loadSettings();
    void createGameUserSettings(const std::string &path);
    void _checkFileExists(int checksMade);
    void _loadServerFile();
    void _failLoading(const QString &sentence);

    // The views and the form (game_settings_page.cpp).
    void _redraw();
    void _showForm();
    void _createFormView();
    void _createFailureView();
    void _placeSaveButton();
    void _setShownValue(const QString &section, const QString &key, const QString &value);

    // Saving (game_settings_page_saving.cpp).
    void _onSavePressed();
    void _saveSettings(std::function<void(bool saved)> done);

    std::chrono::milliseconds _existenceCheckPause;

    std::optional<SettingsService> _settingsService;
    std::string _appInstallDir;
    bool _noBattlEye = false;
    IniHandler *_iniHandler = nullptr;
    std::optional<std::string> _iniFilePath;
    std::string iniDirPath;
    IniDocument *_iniConfig = nullptr;
    // What the base file adds to an existing server file; kept until merged.
    std::optional<IniDocument> _baseConfig;
    QString _loadFailure;

    QStackedLayout *_views;
    QWidget *_loadingView;
    QWidget *_failureView = nullptr;
    QWidget *_formView = nullptr;
    GameSettingsForm *_form = nullptr;
    QToolButton *_saveButton = nullptr;
};
