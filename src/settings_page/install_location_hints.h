#pragma once

#include <QString>

#include <string>

class DirectoryField;

// What the SteamCMD directory named by a "Command Path" text holds: "steamcmd.exe
// found", or "SteamCMD will be downloaded here".
QString steamCmdDirectoryHint(const std::string &commandPathText);

// What an install directory holds: "server installed (build found)" when the server's
// executable stands below it, as "Run Server" starts it; else "no server here yet".
QString serverDirectoryHint(const std::string &installDir);

// Keeps the hints under the two fields up to date with what they name. An empty install
// directory stands for the SteamCMD directory, as for the install and the launch.
void showInstallLocationHints(DirectoryField &commandPath, DirectoryField &installDir);
