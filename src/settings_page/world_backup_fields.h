#pragma once

#include <QStringList>
#include <QWidget>

class QCheckBox;
class QSpinBox;
class ServerScheduleSettings;
class SettingsService;

// The world backups in "Server launch": whether the world is saved and backed
// up every few hours while a server runs, how often, and how many backups
// (and how many gigabytes of them) are kept: the newest few, and the newest of
// each of the latest hours, days and weeks.
class WorldBackupFields final : public QWidget {
    Q_OBJECT

public:
    explicit WorldBackupFields(QWidget *parent = nullptr);

    // Whether and how often from the server's `schedule`, how many are kept from the host's `settings`.
    void load(const SettingsService &settings, const ServerScheduleSettings &schedule);
    void save(SettingsService &settings, ServerScheduleSettings &schedule) const;
    QStringList values() const;

private:
    void showEnabled();

    QCheckBox *m_enabled;
    QSpinBox *m_everyHours;
    QSpinBox *m_kept;
    QSpinBox *m_sizeLimitGb;
    QSpinBox *m_hourly;
    QSpinBox *m_daily;
    QSpinBox *m_weekly;
};
