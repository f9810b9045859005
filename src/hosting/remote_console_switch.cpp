/*
 * Turns on a server's remote console in a chain of asynchronous steps: make the configuration
 * folder, gather the ports of the host's other servers, pick a free one in the background, then
 * load, change and save the file. Each step starts in the callback of the one before, and
 * `context` is handed to them all. A failure ends the chain by calling `done` with no port and a
 * text for the user.
 */
#include "hosting/remote_console_switch.h"

#include "ini_file/game_settings_location.h"
#include "ini_file/ini_handler.h"
#include "hosting/seed_rcon_port.h"
#include "platform/background_work.h"
#include "platform/native_path.h"
#include "preferences/server_names.h"
#include "preferences/settings_service.h"
#include "preferences/shared_preference_store.h"
#include "server/admin_password.h"
#include "server/rcon_settings.h"

#include <QCoreApplication>
#include <QDir>

QString adminPasswordWhereabouts()
{
    return QCoreApplication::translate("RemoteConsoleSwitch",
                                       "The admin password, which admin commands in game also take, is "
                                       "ServerAdminPassword in Game Settings.");
}

namespace {

using Enabled = std::function<void(std::optional<std::uint16_t> port, const QString &failure)>;

// Turns the remote console on in the file of `folder`, on `port` unless the file names a valid one.
void enableOnPort(const std::string &folder, std::uint16_t port, QObject *context, Enabled done)
{
    auto *file = new IniHandler(serverSettingsFilePath(folder), context);
    file->load(hiddenSettingsSections(), context, [file, port, context, done](const Result<Done> &loaded) {
        if (!loaded) {
            // The handler must outlive this function for its callbacks, so it is released on both
            // ways out: here, or once the save has answered.
            file->deleteLater();
            return done(std::nullopt,
                        QCoreApplication::translate("RemoteConsoleSwitch", "GameUserSettings.ini cannot be read: %1")
                            .arg(loaded.failure().reason));
        }
        // The port in use can differ from the one offered: if the file already names 27021 and
        // `port` is 27020, `used` is 27021, and that is what the caller must be told.
        const std::uint16_t used = enableRcon(file->config(), port, generatedAdminPassword());
        file->saveGuarded({}, context, [file, used, done](const Result<Done, IniHandler::SaveWhy> &saved) {
            file->deleteLater();
            if (saved)
                return done(used, {});
            // Told apart from other save failures because trying again is enough: a new attempt
            // loads the changed file afresh.
            if (saved.failure().kind == IniHandler::SaveFailure::ChangedOnDisk)
                return done(std::nullopt,
                            QCoreApplication::translate("RemoteConsoleSwitch",
                                                        "GameUserSettings.ini changed on disk while RCON was being "
                                                        "enabled, so nothing was written. Try again."));
            done(std::nullopt,
                 QCoreApplication::translate("RemoteConsoleSwitch", "GameUserSettings.ini cannot be saved: %1")
                     .arg(saved.failure().reason));
        });
    });
}

}  // namespace

void enableRemoteConsoleIn(const std::string &installDir, QObject *context, Enabled done)
{
    const std::string folder = serverConfigFolderPath(installDir);
    // A fresh install has no configuration folder yet: made as the game settings screen makes it.
    if (!QDir().mkpath(nativePath(folder)))
        return done(std::nullopt,
                    QCoreApplication::translate("RemoteConsoleSwitch",
                                                "The folder \"%1\" could not be created, so RCON could not be enabled.")
                        .arg(nativePath(folder)));
    // A port newly given keeps clear of the host's other servers, as a new file's does.
    SharedPreferenceStore::instance().obtain(context, [installDir, folder, context, done](PreferenceStore *store) {
        // Stays empty without a store or when no stored server is installed in this folder; the
        // port is then chosen with nothing to avoid.
        HostPorts ports;
        if (store) {
            const SettingsService settings(*store);
            // The id is needed to leave this server's own file out of the ports to avoid.
            if (const std::optional<ServerId> id = serverInstalledIn(settings, installDir))
                ports = hostPortsBesides(settings, *id);
        }
        // Choosing the port reads the other servers' files, so it is done in the background.
        // `ports` is captured by value, as the local one ends with this callback.
        runInBackground(
            context, [ports] { return seedRconPort(ports); },
            [folder, context, done](std::uint16_t port) { enableOnPort(folder, port, context, done); });
    });
}
