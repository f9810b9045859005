#pragma once

#include <QDir>
#include <QString>

#include <string>

// An install directory as one folder, whatever its separators or letter case:
// two spellings of the same folder give the same key.
inline QString installDirKey(const std::string &directory)
{
    QString path = QDir::cleanPath(QString::fromStdString(directory).replace(QLatin1Char('\\'), QLatin1Char('/')));
    return path.toCaseFolded();
}
