#include "ui/password_echo.h"

#include <QLineEdit>

void showAsBullets(QLineEdit *field)
{
    field->setEchoMode(QLineEdit::Password);
    // The styles' own mask character differs between platforms ("●" or "*").
    field->setStyleSheet(QStringLiteral("lineedit-password-character: %1").arg(QChar(u'•').unicode()));
}
