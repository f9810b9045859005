#include "preferences/server_names.h"

#include "platform/folder_writability.h"
#include "platform/whole_path.h"
#include "preferences/settings_service.h"
#include "server/install_dir_key.h"
#include "server/server_command_line.h"

#include <QCoreApplication>

QString serverName(const ServerSettings &server)
{
    const std::string name = server.name();
    if (!name.empty())
        return QString::fromStdString(name);
    return defaultServerName(server.id());
}

QString shownServerName(const SettingsService &settings, ServerId id)
{
    const ServerSettings server = settings.server(id);
    if (server.name().empty() && settings.serverIds().size() == 1)
        return {};
    return serverName(server);
}

QString defaultServerName(ServerId id) { return QCoreApplication::translate("ServerNames", "Server %1").arg(id + 1); }

std::optional<ServerId> serverInstalledIn(const SettingsService &settings, const std::string &installDir,
                                          std::optional<ServerId> except)
{
    const std::string commandPath = settings.commandPath();
    const std::string folder = effectiveInstallDir(installDir, commandPath);
    for (const ServerId id : settings.serverIds()) {
        if (id != except &&
            sameInstallDir(effectiveInstallDir(settings.server(id).appInstallDir(), commandPath), folder))
            return id;
    }
    return std::nullopt;
}

std::optional<QString> installDirTakenReason(const SettingsService &settings, const std::string &installDir,
                                             std::optional<ServerId> except)
{
    const std::optional<ServerId> other = serverInstalledIn(settings, installDir, except);
    if (!other)
        return std::nullopt;
    return QCoreApplication::translate("ServerNames",
                                       "%1 is installed in this directory already. Each server needs a directory of "
                                       "its own.")
        .arg(serverName(settings.server(*other)));
}

std::optional<QString> partialInstallDirReason(const std::string &installDir)
{
    if (installDir.empty() || isWholePath(installDir))
        return std::nullopt;
    return QCoreApplication::translate("ServerNames",
                                       "Give the whole path of the folder, starting with its drive (C:\\…).");
}

std::optional<QString> installDirProblem(const SettingsService &settings, const std::string &installDir,
                                         std::optional<ServerId> except)
{
    if (std::optional<QString> partial = partialInstallDirReason(installDir))
        return partial;
    if (std::optional<QString> taken = installDirTakenReason(settings, installDir, except))
        return taken;
    return folderWriteProblem(installDir);
}

std::vector<ServerId> clusteredServers(const SettingsService &settings, std::optional<ServerId> except)
{
    std::vector<ServerId> clustered;
    for (const ServerId id : settings.serverIds()) {
        if (id != except && !settings.server(id).launchOptions().clusterId.empty())
            clustered.push_back(id);
    }
    return clustered;
}

std::vector<ServerPorts> storedServerPorts(const SettingsService &settings)
{
    std::vector<ServerPorts> ports;
    for (const ServerId id : settings.serverIds()) {
        const ServerSettings server = settings.server(id);
        // A port the server is not given is the one it takes by itself.
        const std::uint16_t gamePort = server.launchOptions().gamePort.value_or(defaultGamePort);
        ports.push_back({serverName(server).toStdString(), gamePort, std::nullopt});
    }
    return ports;
}
