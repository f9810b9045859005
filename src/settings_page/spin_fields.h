#pragma once

#include <QString>

#include <cstdint>

class QSpinBox;
class QWidget;

// A spin box for a number in the preferences, named for tests and screen readers.
QSpinBox *preferenceSpinBox(const QString &objectName, int minimum, int maximum, const QString &suffix,
                            QWidget *parent);

// A value put into the store by hand shows as the nearest the field offers.
void showPreferenceValue(QSpinBox &box, std::int64_t value);
