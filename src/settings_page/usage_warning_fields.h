#pragma once

#include <QStringList>
#include <QWidget>

class QSpinBox;
class SettingsService;

// When a running server warns the host: the share of the PC's memory its
// processes may hold, and the free space the disks of its world and its
// backups keep.
class UsageWarningFields final : public QWidget {
    Q_OBJECT

public:
    explicit UsageWarningFields(QWidget *parent = nullptr);

    void load(const SettingsService &settings);
    void save(SettingsService &settings) const;
    QStringList values() const;

private:
    QSpinBox *m_memoryPercent;
    QSpinBox *m_freeDiskGb;
};
