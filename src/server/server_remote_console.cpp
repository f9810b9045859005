#include "server/server_remote_console.h"

#include "ini_file/game_settings_location.h"
#include "ini_file/ini_handler.h"
#include "platform/listening_ports.h"
#include "server/process_run.h"
#include "server/rcon_settings.h"

#include <QCoreApplication>

#include <algorithm>

namespace {

QString problemText(const RconSettings &settings)
{
    const QString problem = QCoreApplication::translate("RconSettings", settings.problem.c_str());
    return settings.problemValue.empty() ? problem : problem.arg(QString::fromStdString(settings.problemValue));
}

}  // namespace

Result<Done> portOwnedBy(const ProcessRun &run, quint16 port)
{
    const std::optional<PortListeners> listeners = listenersOn(port);
    if (!listeners)
        return Failure{
            ServerRemoteConsole::tr("Harbrix cannot tell which program listens on the remote console's port %1, so the "
                                    "admin password is not sent there.")
                .arg(port)};
    if (!listeners->listening)
        return Failure{
            ServerRemoteConsole::tr("Nothing listens on the remote console's port %1: this server has not opened its "
                                    "remote console (it may still be starting).")
                .arg(port)};
    // Where the system names no owner (only Wine does so), the port cannot be
    // told apart, and it is taken as the server's, as before this check.
    if (!listeners->ownersKnown)
        return Done{};
    const std::vector<qint64> tree = run.processIds();
    const bool ours = std::any_of(listeners->processIds.begin(), listeners->processIds.end(),
                                  [&tree](qint64 id) { return std::find(tree.begin(), tree.end(), id) != tree.end(); });
    if (!ours)
        return Failure{ServerRemoteConsole::tr(
                           "The remote console's port %1 belongs to another program, not to this server (another "
                           "server may use the same port), so the admin password is not sent there.")
                           .arg(port)};
    return Done{};
}

ServerRemoteConsole::ServerRemoteConsole(ProcessRun &run, std::string installDir, RconClient::Limits limits,
                                         QObject *parent)
    : QObject(parent), m_run(&run), m_installDir(std::move(installDir)), m_client(new RconClient(limits, this))
{
}

void ServerRemoteConsole::open(Opened opened)
{
    m_opened = std::move(opened);
    const std::string settingsFile = serverSettingsFilePath(serverConfigFolderPath(m_installDir));
    auto *file = new IniHandler(settingsFile, this);
    file->load({}, this, [this, file](const Result<Done> &loaded) {
        file->deleteLater();
        if (!loaded)
            return finish(Why{Failure::SettingsUnreadable,
                              tr("GameUserSettings.ini cannot be read: %1").arg(loaded.failure().reason)});
        const RconSettings settings = rconSettingsOf(file->config());
        if (!settings.usable())
            return finish(Why{Failure::NotEnabled, problemText(settings)});
        connectToServer(*settings.port, settings.adminPassword);
    });
}

void ServerRemoteConsole::connectToServer(quint16 port, const std::string &adminPassword)
{
    if (!m_run || !m_run->isRunning())
        return finish(Why{Failure::Unreachable, tr("The server no longer runs.")});
    if (const Result<Done> ours = portOwnedBy(*m_run, port); !ours)
        return finish(Why{Failure::NotThisServer, ours.failure().reason});
    emit connecting(port);
    m_client->open(QStringLiteral("127.0.0.1"), port, adminPassword, [this](const Result<Done> &login) {
        if (!login)
            return finish(Why{Failure::Unreachable, login.failure().reason});
        finish(Done{});
    });
}

void ServerRemoteConsole::finish(const Result<Done, Why> &opened)
{
    if (m_opened)
        std::exchange(m_opened, nullptr)(opened);
}
