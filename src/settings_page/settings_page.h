#pragma once

#include "preferences/settings_service.h"
#include "server/port_conflicts.h"

#include <QStringList>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

class CheckListRow;
class QComboBox;
class DirectoryField;
class QLabel;
class QLineEdit;
class NotificationFields;
class ServerLaunchGroup;
class UsageWarningFields;

// The screen that edits the SteamCMD directory, one server's name and install
// directory, the Steam account and the anonymous-access choice; it saves them,
// or clears every preference.
class SettingsPage final : public QWidget {
    Q_OBJECT

public:
    using UpdateSettings = std::function<void(const std::string &commandPath, const std::string &appInstallDir,
                                              const std::string &loginId, const std::string &password)>;

    // `onUpdateSettings` gets the four texts on Save, before this screen writes them itself.
    // The server's own values are those of `server`.
    SettingsPage(UpdateSettings onUpdateSettings, SettingsService settingsService, ServerId server = firstServerId,
                 QWidget *parent = nullptr);

    // The port of the server's remote console, which the screen that opened
    // this one reads from the server's files; nothing while it is off.
    void setRemoteConsolePort(std::optional<std::uint16_t> port);
    // The ports of the host's other servers by name, which that screen reads as well.
    void setOtherServerPorts(std::vector<ServerPorts> others);

private:
    void _loadSettings();
    void _saveSettings();
    void _save();
    void _clear();
    void _confirmClear();
    void _back();
    // Leaves, asking first whether to save when anything was edited.
    void _requestLeave();
    // What the screen holds now, to compare with what it loaded.
    QStringList _shownValues() const;
    void _redraw();
    bool _isOpen();

    // False, saying why beside the field, when another server is installed in the directory shown.
    bool _checkInstallDir();

    const UpdateSettings onUpdateSettings;
    SettingsService settingsService;
    ServerSettings _server;

    QLineEdit *_commandPathField;
    QLineEdit *_serverNameField;
    QLineEdit *_appInstallDirField;
    QLineEdit *_loginIdField;
    QLineEdit *_passwordField;
    bool _useAnonymousAccess = false;
    QStringList _loadedValues;

    DirectoryField *_commandPathRow;
    DirectoryField *_appInstallDirRow;
    QLabel *_appInstallDirError;
    QLabel *_commandPathError;
    ServerLaunchGroup *_serverLaunch;
    NotificationFields *_notifications;
    UsageWarningFields *_usageWarnings;
    QComboBox *_languageChoice;
    CheckListRow *_anonymousAccessRow;
    QWidget *_accountFields;
};
