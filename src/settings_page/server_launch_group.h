#pragma once

#include "server/port_conflicts.h"

#include <QStringList>
#include <QWidget>

#include <cstdint>
#include <optional>

class ClusterFields;
class ConnectionFields;
class ModFields;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QSpinBox;
class ServerSettings;
class SettingsService;
class WatchLimitFields;
class WorldBackupFields;

// "Server launch" on the settings screen: the player limit and the map one server
// starts with, and its own schedule: whether it is started again when it crashes, whether SteamCMD
// is asked every hour for a newer build while it runs, when it is restarted each
// day, whether a newer build is installed by itself, and the world's backups;
// whether it starts when Harbrix starts, and whether Harbrix starts at sign-in;
// and the options it starts with beyond those: its game port, the platforms
// its players may play on, its mods and its cluster.
class ServerLaunchGroup final : public QWidget {
    Q_OBJECT

public:
    explicit ServerLaunchGroup(QWidget *parent = nullptr);

    // The host's values from `settings`, the server's own from `server`.
    void load(const SettingsService &settings, const ServerSettings &server);
    // False, with a line that says why, while the map field holds no valid map
    // name, the restart times are not times of day, or the mods or the cluster
    // could not be given to the server as they are.
    bool checkInput();
    void save(SettingsService &settings, ServerSettings &server) const;
    // What the fields hold, to tell whether anything was edited.
    QStringList values() const;
    // The port of the server's remote console, to warn when the game port is the same; nothing while it is off.
    void setRemoteConsolePort(std::optional<std::uint16_t> port);
    // The ports of the host's other servers by name, to warn when the game port is one of theirs.
    void setOtherServerPorts(std::vector<ServerPorts> others);

private:
    // Writes the sign-in choice when it was changed, saying in a message box when it could not be.
    void saveStartAtSignIn() const;

    QSpinBox *m_maxPlayers;
    QComboBox *m_map;
    QCheckBox *m_restartAfterCrash;
    QCheckBox *m_checkForUpdates;
    QLineEdit *m_restartTimes;
    QCheckBox *m_automaticUpdates;
    QCheckBox *m_keepInTray;
    QCheckBox *m_startWithHarbrix;
    QCheckBox *m_startAtSignIn;
    WatchLimitFields *m_watchLimits;
    WorldBackupFields *m_worldBackups;
    ConnectionFields *m_connection;
    ModFields *m_mods;
    ClusterFields *m_cluster;
    QLabel *m_error;
    QLabel *m_restartTimesError;
    std::int64_t m_loadedMaxPlayers = 0;
    // Whether Harbrix started at sign-in when the screen opened: only a change is written.
    bool m_loadedStartAtSignIn = false;
};
