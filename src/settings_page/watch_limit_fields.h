#pragma once

#include <QStringList>
#include <QWidget>

class QSpinBox;
class ServerScheduleSettings;

// How closely one running server is watched, in "Server launch": how many crash
// restarts are made within how long before it is left down, and how often
// SteamCMD is asked for a newer build.
class WatchLimitFields final : public QWidget {
    Q_OBJECT

public:
    explicit WatchLimitFields(QWidget *parent = nullptr);

    void load(const ServerScheduleSettings &schedule);
    void save(ServerScheduleSettings &schedule) const;
    QStringList values() const;

private:
    QSpinBox *m_crashRestarts;
    QSpinBox *m_crashWindowMinutes;
    QSpinBox *m_updateCheckMinutes;
};
