#pragma once

#include <QString>

// A folder that refuses the tests' files as the system refuses the user's. The
// tests run as root on Linux, whom no mode bits stop, but /proc takes no file
// from anyone; Windows keeps its own folder for programs run as administrator
// (Wine keeps no access lists, so tests/wine-exclusions.txt leaves out what
// needs this there).
inline QString unwritableFolder()
{
#ifdef Q_OS_WIN
    return QStringLiteral("C:\\Windows\\System32");
#else
    return QStringLiteral("/proc");
#endif
}
