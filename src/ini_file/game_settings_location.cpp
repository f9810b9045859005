/*
 * Joins the server's settings paths by plain concatenation, the folder from serverConfigFolderPath
 * feeding the two file functions, and names the sections kept from the editor.
 */
#include "ini_file/game_settings_location.h"

const std::vector<std::string> &hiddenSettingsSections()
{
    // Built on the first call and kept, so the returned reference stays valid.
    static const std::vector<std::string> sections{"/Script/ShooterGame.ShooterGameUserSettings",
                                                   "/Script/Engine.GameUserSettings"};
    return sections;
}

std::string serverConfigFolderPath(const std::string &installDir) { return installDir + "\\" + kServerConfigFolder; }

std::string serverSettingsFilePath(const std::string &configFolderPath)
{
    return configFolderPath + kServerSettingsFileEnding;
}

std::string gameRulesFilePath(const std::string &configFolderPath) { return configFolderPath + kGameRulesFileEnding; }
