#pragma once

#include <QStringList>
#include <QWidget>

class QCheckBox;
class QSpinBox;
class SettingsService;

// The world backups in "Server launch": whether the world is saved and backed
// up every few hours while a server runs, how often, and how many backups
// (and how many gigabytes of them) are kept.
class WorldBackupFields final : public QWidget {
    Q_OBJECT

public:
    explicit WorldBackupFields(QWidget *parent = nullptr);

    void load(const SettingsService &settings);
    void save(SettingsService &settings) const;
    QStringList values() const;

private:
    void showEnabled();

    QCheckBox *m_enabled;
    QSpinBox *m_everyHours;
    QSpinBox *m_kept;
    QSpinBox *m_sizeLimitGb;
};
