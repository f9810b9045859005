#pragma once

#include <QString>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QSpinBox;
class QPushButton;
class QWidget;

// Finds the settings screen's parts and works them as a user would.

QPushButton *buttonNamed(const QWidget *root, const QString &text);
QLineEdit *field(const QWidget *page, const char *objectName);
QCheckBox *anonymousCheckBox(const QWidget *page);
bool accountFieldsShown(const QWidget *page);
QSpinBox *playerLimitField(const QWidget *page);
QComboBox *mapField(const QWidget *page);

// Selects the field's whole text and types `text` over it.
void retype(QLineEdit *lineEdit, const QString &text);

void clickBack(const QWidget *page);

enum class SaveControl { Button, TitleBarIcon, CtrlS };
void clickSave(const QWidget *page, SaveControl control);

// Presses "Clear all preferences"; the question it asks is answered with `answer`
// ("Clear" or "Cancel"). False when no question was asked.
bool clickClear(const QWidget *page, const QString &answer = QStringLiteral("Clear"));
