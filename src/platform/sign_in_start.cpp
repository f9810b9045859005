/*
 * Builds the sign-in command, quoting the path so that spaces cannot split it.
 */
#include "platform/sign_in_start.h"

#include <QDir>

QString signInStartCommand(const QString &executable)
{
    return QLatin1Char('"') + QDir::toNativeSeparators(executable) + QStringLiteral("\" --tray");
}
