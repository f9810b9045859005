#include "platform/native_path.h"

#include <QDir>

QString nativePath(const std::string &windowsPath)
{
    QString path = QString::fromStdString(windowsPath);
#ifndef Q_OS_WIN
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
#endif
    return path;
}

QString windowsPath(const QString &nativePath) { return QDir::toNativeSeparators(nativePath); }
