#pragma once

#include <QString>

// Why an INI file did not load, as the user reads it: a parse error names the
// line at fault with its number, cut to a readable length, and any other
// failure is cut likewise, so that a label lays the text out at once however
// long the file's lines are. `filePath` is the file as the system names it.
QString describeIniLoadFailure(const QString &filePath, const QString &error);
