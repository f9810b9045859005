#include "platform/native_path.h"

QString nativePath(const std::string &windowsPath)
{
    QString path = QString::fromStdString(windowsPath);
#ifndef Q_OS_WIN
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
#endif
    return path;
}
