/*
 * Makes and fills the spin boxes for numeric preferences.
 */
#include "settings_page/spin_fields.h"

#include "ui/width_folding.h"

#include <algorithm>

QSpinBox *preferenceSpinBox(const QString &objectName, int minimum, int maximum, const QString &suffix, QWidget *parent)
{
    auto *box = new NumberSpinBox(parent);
    box->setObjectName(objectName);
    box->setRange(minimum, maximum);
    box->setSuffix(suffix);
    return box;
}

void showPreferenceValue(QSpinBox &box, std::int64_t value)
{
    // Clamped while still 64 bits wide: 5000000000 in a 1 to 20 field shows 20, not a wrapped
    // number.
    box.setValue(static_cast<int>(std::clamp<std::int64_t>(value, box.minimum(), box.maximum())));
}
