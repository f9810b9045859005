/*
 * Loads a server's settings file through an IniHandler and reduces it to its remote console
 * settings or just to the port. The port read goes through the settings read, so both share one
 * load and one failure path.
 */
#include "hosting/remote_console_port.h"

#include "ini_file/game_settings_location.h"
#include "ini_file/ini_handler.h"

void readRemoteConsoleSettings(const std::string &installDir, QObject *context,
                               std::function<void(const std::optional<RconSettings> &settings)> done)
{
    auto *file = new IniHandler(serverSettingsFilePath(serverConfigFolderPath(installDir)), context);
    file->load({}, context, [file, done = std::move(done)](const Result<Done> &loaded) {
        // Deferred, since the handler is still running this callback and its config is read below.
        file->deleteLater();
        if (!loaded)
            return done(std::nullopt);
        done(rconSettingsOf(file->config()));
    });
}

void readRemoteConsolePort(const std::string &installDir, QObject *context,
                           std::function<void(std::optional<std::uint16_t> port)> done)
{
    readRemoteConsoleSettings(installDir, context,
                              [done = std::move(done)](const std::optional<RconSettings> &settings) {
                                  // Three cases give nothing here: a file that failed to load, a
                                  // console that is off, and one that is on without a port.
                                  done(settings && settings->enabled ? settings->port : std::nullopt);
                              });
}
