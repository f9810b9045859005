/*
 * Edits three limits of one server's schedule: how many crash restarts are made, within how many
 * minutes, and the time between update checks. Loading and saving go through the schedule
 * settings, and values() gives the numbers as text so that edits can be noticed.
 */
#include "settings_page/watch_limit_fields.h"

#include "preferences/server_schedule_settings.h"
#include "settings_page/spin_fields.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>

// Both minute fields end at 24 * 60 = 1440, one day, but start differently: 5 for the crash
// window, 10 for the update checks. No field reaches 0, so a limit cannot be set to nothing here.
WatchLimitFields::WatchLimitFields(QWidget *parent)
    : QWidget(parent),
      m_crashRestarts(preferenceSpinBox(QStringLiteral("crashRestartLimitField"), 1, 20, tr(" times"), this)),
      m_crashWindowMinutes(
          preferenceSpinBox(QStringLiteral("crashRestartWindowField"), 5, 24 * 60, tr(" minutes"), this)),
      m_updateCheckMinutes(
          preferenceSpinBox(QStringLiteral("updateCheckMinutesField"), 10, 24 * 60, tr(" minutes"), this))
{
    setObjectName(QStringLiteral("watchLimitFields"));
    m_crashRestarts->setAccessibleName(tr("Crash restarts at most"));
    m_crashWindowMinutes->setAccessibleName(tr("Crash restarts within"));
    m_updateCheckMinutes->setAccessibleName(tr("Minutes between update checks"));

    auto *crashes = new QHBoxLayout;
    crashes->addWidget(m_crashRestarts);
    crashes->addWidget(new QLabel(tr("within"), this));
    crashes->addWidget(m_crashWindowMinutes);
    crashes->addStretch();
    auto *form = new QFormLayout(this);
    form->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    form->setContentsMargins(24, 0, 0, 0);
    form->addRow(tr("Crash restarts: at most"), crashes);
    form->addRow(tr("Update checks: every"), m_updateCheckMinutes);
}

void WatchLimitFields::load(const ServerScheduleSettings &settings)
{
    showPreferenceValue(*m_crashRestarts, settings.crashRestartLimit());
    showPreferenceValue(*m_crashWindowMinutes, settings.crashRestartWindowMinutes());
    showPreferenceValue(*m_updateCheckMinutes, settings.updateCheckMinutes());
}

// Writes what the fields show, so a stored crash limit of 0, shown as 1, becomes 1 in the store.
void WatchLimitFields::save(ServerScheduleSettings &settings) const
{
    settings.crashRestartLimit(m_crashRestarts->value());
    settings.crashRestartWindowMinutes(m_crashWindowMinutes->value());
    settings.updateCheckMinutes(m_updateCheckMinutes->value());
}

QStringList WatchLimitFields::values() const
{
    return {QString::number(m_crashRestarts->value()), QString::number(m_crashWindowMinutes->value()),
            QString::number(m_updateCheckMinutes->value())};
}
