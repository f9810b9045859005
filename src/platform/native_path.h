#pragma once

#include <QString>

#include <string>

// Turns a Windows path string as the application composes it into the form that
// the operating system takes. On Windows it is unchanged; elsewhere each
// backslash becomes a slash.
QString nativePath(const std::string &windowsPath);

// Turns a path that the operating system gave (a folder the user picked) into the
// form the application composes and stores: on Windows, with backslashes.
QString windowsPath(const QString &nativePath);
