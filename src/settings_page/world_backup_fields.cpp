/*
 * Edits how often the world is backed up and how many backups are kept. The values belong to two
 * stores: the switch and the interval are part of one server's schedule, while the counts and the
 * size limit come from the general settings. Loading fills the fields from both and saving writes
 * to both, so the two objects are passed together. The switch decides whether the numbers can be
 * edited.
 */
#include "settings_page/world_backup_fields.h"

#include "preferences/settings_service.h"
#include "settings_page/spin_fields.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QSpinBox>
#include <QVBoxLayout>

// The interval ends at 7 * 24 = 168 hours, one week. The hourly, daily and weekly counts may be 0,
// while the kept count and the size limit start at 1.
WorldBackupFields::WorldBackupFields(QWidget *parent)
    : QWidget(parent), m_enabled(new QCheckBox(tr("Save and back up the world while the server runs, every"), this)),
      m_everyHours(preferenceSpinBox(QStringLiteral("backupEveryHoursField"), 1, 7 * 24, tr(" hours"), this)),
      m_kept(preferenceSpinBox(QStringLiteral("keptBackupsField"), 1, 1000, QString(), this)),
      m_sizeLimitGb(preferenceSpinBox(QStringLiteral("backupSizeLimitField"), 1, 100000, tr(" GB"), this)),
      m_hourly(preferenceSpinBox(QStringLiteral("hourlyBackupsField"), 0, 1000, tr(" hours"), this)),
      m_daily(preferenceSpinBox(QStringLiteral("dailyBackupsField"), 0, 1000, tr(" days"), this)),
      m_weekly(preferenceSpinBox(QStringLiteral("weeklyBackupsField"), 0, 1000, tr(" weeks"), this))
{
    setObjectName(QStringLiteral("worldBackupFields"));
    m_enabled->setObjectName(QStringLiteral("worldBackupsField"));
    m_everyHours->setAccessibleName(tr("Hours between backups"));
    m_kept->setAccessibleName(tr("Backups kept"));
    m_sizeLimitGb->setAccessibleName(tr("Space the backups may take"));
    m_hourly->setAccessibleName(tr("Hours whose newest backup is kept"));
    m_daily->setAccessibleName(tr("Days whose newest backup is kept"));
    m_weekly->setAccessibleName(tr("Weeks whose newest backup is kept"));

    auto *every = new QHBoxLayout;
    every->addWidget(m_enabled);
    every->addWidget(m_everyHours);
    every->addStretch();
    auto *limits = new QFormLayout;
    limits->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    limits->setContentsMargins(24, 0, 0, 0);
    limits->addRow(tr("Backups kept (the oldest go first)"), m_kept);
    limits->addRow(tr("Newest backup of each hour kept, for the latest"), m_hourly);
    limits->addRow(tr("Newest backup of each day kept, for the latest"), m_daily);
    limits->addRow(tr("Newest backup of each week kept, for the latest"), m_weekly);
    limits->addRow(tr("Space the backups may take (the newest is always kept)"), m_sizeLimitGb);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(every);
    layout->addLayout(limits);
    connect(m_enabled, &QCheckBox::toggled, this, &WorldBackupFields::showEnabled);
    // toggled comes only on a change and the switch starts unticked, so the number fields have to
    // be disabled once by this call.
    showEnabled();
}

void WorldBackupFields::showEnabled()
{
    for (QSpinBox *box : {m_everyHours, m_kept, m_sizeLimitGb, m_hourly, m_daily, m_weekly})
        box->setEnabled(m_enabled->isChecked());
}

void WorldBackupFields::load(const SettingsService &settings, const ServerScheduleSettings &schedule)
{
    m_enabled->setChecked(schedule.worldBackups());
    showPreferenceValue(*m_everyHours, schedule.backupEveryHours());
    showPreferenceValue(*m_kept, settings.keptBackups());
    showPreferenceValue(*m_sizeLimitGb, settings.backupSizeLimitGb());
    showPreferenceValue(*m_hourly, settings.hourlyBackupsKept());
    showPreferenceValue(*m_daily, settings.dailyBackupsKept());
    showPreferenceValue(*m_weekly, settings.weeklyBackupsKept());
    // When the loaded switch equals the one already shown, setChecked() emits nothing; this call
    // covers that case.
    showEnabled();
}

// The numbers are written even while the switch is off, so turning backups on again finds the
// interval and counts set before.
void WorldBackupFields::save(SettingsService &settings, ServerScheduleSettings &schedule) const
{
    schedule.worldBackups(m_enabled->isChecked());
    schedule.backupEveryHours(m_everyHours->value());
    settings.keptBackups(m_kept->value());
    settings.backupSizeLimitGb(m_sizeLimitGb->value());
    settings.hourlyBackupsKept(m_hourly->value());
    settings.dailyBackupsKept(m_daily->value());
    settings.weeklyBackupsKept(m_weekly->value());
}

QStringList WorldBackupFields::values() const
{
    // The numbers are listed while disabled too, since save() writes them then as well. The switch
    // has an entry of its own, so ticking it alone already changes the list.
    return {m_enabled->isChecked() ? QStringLiteral("backups") : QString(),
            QString::number(m_everyHours->value()),
            QString::number(m_kept->value()),
            QString::number(m_sizeLimitGb->value()),
            QString::number(m_hourly->value()),
            QString::number(m_daily->value()),
            QString::number(m_weekly->value())};
}
