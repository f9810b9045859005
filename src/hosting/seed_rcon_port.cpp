/*
 * Chooses a remote console port that the host's servers leave free, in two stages. The first
 * collects game ports and folders from the settings; the second needs only that plain data and the
 * files in those folders, so it can run away from the settings' thread.
 */
#include "hosting/seed_rcon_port.h"

#include "ini_file/file_text_encoding.h"
#include "ini_file/game_settings_location.h"
#include "ini_file/ini_document.h"
#include "platform/native_path.h"
#include "preferences/settings_service.h"
#include "server/rcon_settings.h"
#include "server/server_command_line.h"
#include "server/server_launch_options.h"

#include <QFile>

#include <optional>

namespace {

// A settings file is a few kilobytes; a bigger one is not read for a port.
constexpr qint64 kReadSettingsBytes = 4 * 1024 * 1024;

std::optional<std::uint16_t> remoteConsolePortIn(const std::string &installDir)
{
    QFile file(nativePath(serverSettingsFilePath(serverConfigFolderPath(installDir))));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = file.read(kReadSettingsBytes);
    const std::optional<DecodedFileText> text = decodeFileText(std::string_view(bytes.constData(), bytes.size()));
    if (!text)
        return std::nullopt;
    try {
        const RconSettings settings = rconSettingsOf(IniDocument::parse(text->utf8));
        // A port written in the file of a server whose console is off does not count as taken.
        return settings.enabled ? settings.port : std::nullopt;
    } catch (const IniError &) {
        // Text that does not parse is treated like a missing file, so one broken server does not
        // stop the choice.
        return std::nullopt;
    }
}

}  // namespace

HostPorts hostPortsBesides(const SettingsService &settings, ServerId id)
{
    HostPorts ports;
    for (const ServerId other : settings.serverIds()) {
        const ServerSettings server = settings.server(other);
        // Server `id` is included here, as its console must not take its own game port; only its
        // folder is left out below, or its present console port would count as taken.
        ports.gamePorts.push_back(server.launchOptions().gamePort.value_or(defaultGamePort));
        if (other != id)
            ports.otherInstallDirs.push_back(effectiveInstallDir(server.appInstallDir(), settings.commandPath()));
    }
    return ports;
}

std::uint16_t seedRconPort(const HostPorts &ports)
{
    std::vector<std::uint16_t> taken = ports.gamePorts;
    for (const std::string &installDir : ports.otherInstallDirs) {
        if (const std::optional<std::uint16_t> port = remoteConsolePortIn(installDir))
            taken.push_back(*port);
    }
    return rconPortAvoiding(taken);
}
