#include "app/remote_console_port.h"

#include "game_config/game_settings_location.h"
#include "game_config/ini_handler.h"
#include "server/rcon_settings.h"

void readRemoteConsolePort(const std::string &installDir, QObject *context,
                           std::function<void(std::optional<std::uint16_t> port)> done)
{
    auto *file = new IniHandler(serverSettingsFilePath(serverConfigFolderPath(installDir)), context);
    file->load({}, context, [file, done = std::move(done)](const std::optional<QString> &error) {
        file->deleteLater();
        if (error)
            return done(std::nullopt);
        const RconSettings settings = rconSettingsOf(file->config());
        done(settings.enabled ? settings.port : std::nullopt);
    });
}
