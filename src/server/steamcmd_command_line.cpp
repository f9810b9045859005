#include "server/steamcmd_command_line.h"

std::string steamCmdDirectory(const std::string &commandPathText)
{
    if (!commandPathText.empty() && commandPathText.back() == '\\')
        return commandPathText;
    return commandPathText + "\\";
}

std::string steamCmdExecutable(const std::string &directory) { return directory + "steamcmd.exe"; }

std::string steamCmdArchive(const std::string &directory) { return directory + "steamcmd.zip"; }

std::string steamCmdDownloadUrl(const std::string &host)
{
    return "https://" + host + "/client/installer/steamcmd.zip";
}

std::string steamCmdAppInfoCache(const std::string &directory) { return directory + "appcache\\appinfo.vdf"; }

CommandLine steamCmdAppInfoCommandLine(const std::string &executable)
{
    return {executable,
            {"+login", "anonymous", "+app_info_update", "1", "+app_info_print", dedicatedServerAppId, "+app_info_print",
             dedicatedServerAppId, "+quit"}};
}

CommandLine steamCmdInstallCommandLine(const std::string &executable, const std::string &installDir,
                                       const SteamLogin &login)
{
    CommandLine command{executable, {"+login"}};
    if (login.anonymous) {
        command.arguments.push_back("anonymous");
    } else {
        command.arguments.push_back(login.loginId);
        command.arguments.push_back(login.password);
        command.arguments.push_back(login.twoFactorCode);
    }
    command.arguments.insert(command.arguments.end(), {"+force_install_dir", installDir, "+app_update",
                                                       dedicatedServerAppId, "validate", "+quit"});
    return command;
}
