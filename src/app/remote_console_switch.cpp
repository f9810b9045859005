#include "app/remote_console_switch.h"

#include "game_config/game_settings_location.h"
#include "game_config/ini_handler.h"
#include "platform/native_path.h"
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

void enableRemoteConsoleIn(const std::string &installDir, QObject *context,
                           std::function<void(std::optional<std::uint16_t> port, const QString &failure)> done)
{
    const std::string folder = serverConfigFolderPath(installDir);
    // A fresh install has no configuration folder yet: made as the game settings screen makes it.
    if (!QDir().mkpath(nativePath(folder)))
        return done(std::nullopt,
                    QCoreApplication::translate("RemoteConsoleSwitch",
                                                "The folder \"%1\" could not be created, so RCON could not be enabled.")
                        .arg(nativePath(folder)));
    auto *file = new IniHandler(serverSettingsFilePath(folder), context);
    file->load(hiddenSettingsSections(), context, [file, context, done](const std::optional<QString> &loadError) {
        if (loadError) {
            file->deleteLater();
            return done(std::nullopt,
                        QCoreApplication::translate("RemoteConsoleSwitch", "GameUserSettings.ini cannot be read: %1")
                            .arg(*loadError));
        }
        const std::uint16_t port = enableRcon(file->config(), kDefaultRconPort, generatedAdminPassword());
        file->saveGuarded({}, context, [file, port, done](IniHandler::SaveStatus status, const QString &saveError) {
            file->deleteLater();
            if (status == IniHandler::SaveStatus::Saved)
                return done(port, {});
            if (status == IniHandler::SaveStatus::ChangedOnDisk)
                return done(std::nullopt,
                            QCoreApplication::translate("RemoteConsoleSwitch",
                                                        "GameUserSettings.ini changed on disk while RCON was being "
                                                        "enabled, so nothing was written. Try again."));
            done(std::nullopt,
                 QCoreApplication::translate("RemoteConsoleSwitch", "GameUserSettings.ini cannot be saved: %1")
                     .arg(saveError));
        });
    });
}
