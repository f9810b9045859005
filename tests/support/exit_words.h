#pragma once

#include <QString>

// How the system tells of a program that Ctrl+C ended, and of one whose tree
// was ended by force (a job object ends its processes with exit code 1).
#if defined(Q_OS_WIN)
inline const QString kEndedByInterrupt = QStringLiteral("crashed (code 0xc000013a)");
inline const QString kEndedByForce = QStringLiteral("exit code 1");
#else
inline const QString kEndedByInterrupt = QStringLiteral("ended by signal 2");
inline const QString kEndedByForce = QStringLiteral("ended by signal 9");
#endif
