#pragma once

#include <QString>

class QLabel;
class QLineEdit;
class QWidget;

// A red line under `field` that says why its text was refused: hidden until an
// entry is refused, and again as soon as the field is edited.
QLabel *fieldErrorLine(const QString &objectName, QLineEdit *field, QWidget *parent);

// Refuses the entry in `field`: `line` says why, and the field takes the focus.
void refuseEntry(QLabel &line, QWidget &field, const QString &why);
