/*
 * Shows two warning thresholds as spin boxes and moves them between the screen and the settings.
 * Loading limits each stored number to its field's range, and saving writes back what the field
 * then shows.
 */
#include "settings_page/usage_warning_fields.h"

#include "preferences/settings_service.h"
#include "settings_page/spin_fields.h"

#include <QFormLayout>
#include <QSpinBox>

UsageWarningFields::UsageWarningFields(QWidget *parent)
    : QWidget(parent),
      m_memoryPercent(preferenceSpinBox(QStringLiteral("memoryWarningPercentField"), 10, 99, tr(" %"), this)),
      m_freeDiskGb(preferenceSpinBox(QStringLiteral("freeDiskWarningGbField"), 1, 10000, tr(" GB"), this))
{
    setObjectName(QStringLiteral("usageWarningFields"));
    m_memoryPercent->setAccessibleName(tr("Warn when a server holds more of the PC's memory than"));
    m_freeDiskGb->setAccessibleName(tr("Warn when the disk of a world or its backups has less free than"));
    auto *form = new QFormLayout(this);
    form->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    form->setContentsMargins(0, 0, 0, 0);
    form->addRow(tr("Warn when a server's memory is above"), m_memoryPercent);
    form->addRow(tr("Warn when a world's or its backups' disk has less free than"), m_freeDiskGb);
}

void UsageWarningFields::load(const SettingsService &settings)
{
    // A stored 5 shows as 10 here and a stored 120 as 99; the store keeps its own number until
    // save().
    showPreferenceValue(*m_memoryPercent, settings.memoryWarningPercent());
    showPreferenceValue(*m_freeDiskGb, settings.freeDiskWarningGb());
}

void UsageWarningFields::save(SettingsService &settings) const
{
    settings.memoryWarningPercent(m_memoryPercent->value());
    settings.freeDiskWarningGb(m_freeDiskGb->value());
}

// The order stays the same on each call, as the page compares this list with the one taken at
// loading.
QStringList UsageWarningFields::values() const
{
    return {QString::number(m_memoryPercent->value()), QString::number(m_freeDiskGb->value())};
}
