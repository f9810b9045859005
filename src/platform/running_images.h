#pragma once

#include <QString>
#include <QtGlobal>

#include <vector>

// The processes that run the executable file `executablePath` (a path the
// system takes), compared as the system compares paths: on Windows without
// regard to case and with either slash, on Linux as the canonical path. A
// process whose executable the system does not name to this user is left out.
std::vector<qint64> processesRunning(const QString &executablePath);
