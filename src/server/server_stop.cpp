#include "server/server_stop.h"

#include "game_config/game_settings_location.h"
#include "game_config/ini_handler.h"
#include "server/process_run.h"
#include "server/rcon_settings.h"

#include <QTimer>

namespace {

QString seconds(std::chrono::milliseconds wait)
{
    return QString::number(wait.count() / 1000.0);
}

}  // namespace

ServerStop::ServerStop(ProcessRun &run, std::string installDir, Limits limits, QObject *parent)
    : QObject(parent), m_run(&run), m_installDir(std::move(installDir)), m_limits(limits),
      m_client(new RconClient(limits.rcon, this)), m_exitWait(new QTimer(this))
{
    m_exitWait->setSingleShot(true);
    connect(m_exitWait, &QTimer::timeout, this, [this] {
        finish(Outcome::DidNotExit,
               QStringLiteral("The server did not end within %1 s after DoExit.").arg(seconds(m_limits.exit)));
    });
    // However the stop goes, a server that has ended is stopped.
    connect(&run, &ProcessRun::ended, this, [this] { finish(Outcome::Stopped, {}); });
}

void ServerStop::start()
{
    if (!m_run || !m_run->isRunning())
        return finish(Outcome::Stopped, {});
    m_run->setStopping(true);
    const std::string settingsFile = serverSettingsFilePath(serverConfigFolderPath(m_installDir));
    emit progress(QStringLiteral("Reading the remote console settings from GameUserSettings.ini."));
    auto *file = new IniHandler(settingsFile, this);
    file->load({}, this, [this, file, settingsFile](const std::optional<QString> &error) {
        file->deleteLater();
        if (error)
            return finish(Outcome::RconNotEnabled,
                          QStringLiteral("GameUserSettings.ini cannot be read: %1").arg(*error));
        const RconSettings settings = rconSettingsOf(file->config());
        if (!settings.usable())
            return finish(Outcome::RconNotEnabled,
                          QStringLiteral("The remote console (RCON) is not enabled in GameUserSettings.ini, "
                                         "so the server cannot be asked to save the world and stop."));
        emit progress(QStringLiteral("Connecting to the remote console on port %1.").arg(*settings.port));
        m_client->open(QStringLiteral("127.0.0.1"), *settings.port, settings.adminPassword,
                       [this](std::optional<QString> failure) {
                           if (failure)
                               return finish(Outcome::RconFailed, *failure);
                           saveWorld();
                       });
    });
}

void ServerStop::saveWorld()
{
    emit progress(QStringLiteral("Saving the world (SaveWorld)."));
    m_client->command("SaveWorld", [this](std::optional<QString> failure, const std::string &) {
        if (failure)
            return finish(Outcome::RconFailed, *failure);
        exitServer();
    });
}

void ServerStop::exitServer()
{
    emit progress(QStringLiteral("World saved. Asking the server to exit (DoExit)."));
    m_exitWait->start(m_limits.exit);
    // A server may close the connection as it exits instead of answering, so
    // only the end of its processes counts.
    m_client->command("DoExit", [](std::optional<QString>, const std::string &) {});
}

void ServerStop::finish(Outcome outcome, const QString &reason)
{
    if (m_finished)
        return;
    m_finished = true;
    m_exitWait->stop();
    m_client->close();
    if (m_run && outcome != Outcome::Stopped)
        m_run->setStopping(false);
    emit finished(outcome, reason);
}
