#include "platform/credential_entry.h"

QString credentialEntryKey(const QString &service)
{
    const QString name = QStringLiteral("password");
#ifdef Q_OS_WIN
    return service + QLatin1Char('/') + name;
#else
    Q_UNUSED(service);
    return name;
#endif
}
