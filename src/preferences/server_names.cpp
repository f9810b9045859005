#include "preferences/server_names.h"

#include "preferences/settings_service.h"

#include <QCoreApplication>

QString serverName(const ServerSettings &server)
{
    const std::string name = server.name();
    if (!name.empty())
        return QString::fromStdString(name);
    return QCoreApplication::translate("ServerNames", "Server %1").arg(server.id() + 1);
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
