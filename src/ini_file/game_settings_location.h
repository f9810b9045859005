#pragma once

#include <string>
#include <vector>

// Where the dedicated server keeps GameUserSettings.ini, and the fixed names
// around it. Paths are Windows path strings joined exactly as written here.

// The configuration folder below an install directory.
inline constexpr const char *kServerConfigFolder = "ShooterGame\\Saved\\Config\\WindowsServer";
// The file's name, appended to the folder path.
inline constexpr const char *kServerSettingsFileEnding = "\\GameUserSettings.ini";
// The server's other file, of the game's rules, beside it.
inline constexpr const char *kGameRulesFileEnding = "\\Game.ini";
// Fills in what an existing server file lacks; relative to the working directory.
inline constexpr const char *kBaseSettingsFile = "ini\\GameUserSettings.ini";

// The client's own sections of the file: the editor neither shows nor changes
// them, and a save writes them back as they were read.
const std::vector<std::string> &hiddenSettingsSections();

// The install directory, a backslash and the configuration folder, joined as
// they are: a directory ending in a backslash gives two in a row.
std::string serverConfigFolderPath(const std::string &installDir);
std::string serverSettingsFilePath(const std::string &configFolderPath);
std::string gameRulesFilePath(const std::string &configFolderPath);
