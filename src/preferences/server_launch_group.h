#pragma once

#include <QStringList>
#include <QWidget>

#include <cstdint>

class QCheckBox;
class QComboBox;
class QLabel;
class QSpinBox;
class SettingsService;
class WorldBackupFields;

// "Server launch" on the settings screen: the player limit and the map the server
// starts with, whether it is started again when it crashes, and whether SteamCMD
// is asked every hour for a newer build while it runs, and the world's backups.
class ServerLaunchGroup final : public QWidget {
    Q_OBJECT

public:
    explicit ServerLaunchGroup(QWidget *parent = nullptr);

    void load(const SettingsService &settings);
    // False, with a line that says why, while the map field holds no valid map name.
    bool checkInput();
    void save(SettingsService &settings) const;
    // What the fields hold, to tell whether anything was edited.
    QStringList values() const;

private:
    QSpinBox *m_maxPlayers;
    QComboBox *m_map;
    QCheckBox *m_restartAfterCrash;
    QCheckBox *m_checkForUpdates;
    WorldBackupFields *m_worldBackups;
    QLabel *m_error;
    std::int64_t m_loadedMaxPlayers = 0;
};
