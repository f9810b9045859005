/*
 * Finds out in one run whether players can reach a server. A run copies the server's settings,
 * reads its ini file, then starts the port, firewall, router and build checks, whose slow work
 * goes through runInBackground. m_pending counts the parts still open; the partEnded() call that
 * brings it to zero writes the Finding line, collects the outcome and emits finished. The router's
 * answer stays in m_router for the finding, the join details and the router fixes.
 */
#include "hosting/connection_check.h"

#include "core/network_address.h"
#include "hosting/router_forwards.h"
#include "ini_file/game_settings_location.h"
#include "ini_file/ini_handler.h"
#include "platform/background_work.h"
#include "platform/udp_ports.h"
#include "preferences/preference_store.h"
#include "preferences/preference_keys.h"
#include "preferences/server_names.h"
#include "preferences/settings_service.h"
#include "server/process_registry.h"
#include "server/process_run.h"
#include "server/rcon_settings.h"
#include "server/server_command_line.h"
#include "server/server_owner.h"
#include "server/update_check.h"

#include <QNetworkInterface>

#include <algorithm>

// What the server's GameUserSettings.ini says that the checks need.
struct ConnectionCheck::GameSettings {
    bool read = false;
    QString sessionName;
    bool passwordNeeded = false;
    std::optional<quint16> remoteConsolePort;
};

namespace {

constexpr std::size_t index(ConnectionCheck::Item item) { return std::size_t(item); }

// This PC's address on its local network, for a forward made by hand: the
// first private IPv4 address of an interface that is up.
QString localNetworkAddress()
{
    for (const QNetworkInterface &interface : QNetworkInterface::allInterfaces()) {
        if (!interface.flags().testFlag(QNetworkInterface::IsUp) ||
            interface.flags().testFlag(QNetworkInterface::IsLoopBack))
            continue;
        for (const QNetworkAddressEntry &entry : interface.addressEntries()) {
            const QString address = entry.ip().toString();
            if (entry.ip().protocol() == QAbstractSocket::IPv4Protocol &&
                reachOfIPv4(address.toStdString()) == AddressReach::Private)
                return address;
        }
    }
    return {};
}

}  // namespace

ConnectionCheck::ConnectionCheck(ProcessRegistry &processes, PreferenceStore &store, ServerId id, Means means,
                                 QObject *parent)
    : QObject(parent), m_processes(processes), m_store(store), m_id(id), m_means(std::move(means))
{
}

// Takes copies of name, folder and port, so that all checks of one run speak of the same server
// even when the preferences change meanwhile.
void ConnectionCheck::start()
{
    if (isBusy()) {
        // A flag and not a count: three calls during one run lead to one more run.
        m_startAgain = true;
        return;
    }
    const ServerSettings server = settings();
    // The leading :: picks the free function; inside the class the member serverName() would hide
    // it.
    m_serverName = ::serverName(server);
    m_installDir = effectiveInstallDir(server.appInstallDir(), SettingsService(m_store).commandPath());
    m_gamePort = static_cast<quint16>(server.gamePort());
    // Every part below ends with partEnded(); this one holds the run open until all have begun.
    m_pending = 1;
    for (std::size_t i = 0; i < kItems; ++i)
        setLine(Item(i), Line{});
    readGameSettings();
}

// Opens the run's second part. For a stopped server the count goes from 1 to 2 here, to 5 once the
// firewall, router and build checks have begun, to 3 when this part and the hold from start() end,
// and to 0 with the three answers.
void ConnectionCheck::readGameSettings()
{
    ++m_pending;
    auto *file = new IniHandler(serverSettingsFilePath(serverConfigFolderPath(m_installDir)), this);
    file->load({}, this, [this, file](const Result<Done> &loaded) {
        // Deletion waits for the event loop, so config() may still be read through file in this
        // callback.
        file->deleteLater();
        GameSettings read;
        if (loaded) {
            const IniDocument &config = file->config();
            read.read = true;
            read.sessionName = QString::fromStdString(config.valueOf("SessionSettings", "SessionName").value_or(""));
            read.passwordNeeded = !config.valueOf("ServerSettings", "ServerPassword").value_or("").empty();
            const RconSettings rcon = rconSettingsOf(config);
            if (rcon.enabled)
                read.remoteConsolePort = rcon.port;
        }
        checkAll(read);
        partEnded();
    });
}

void ConnectionCheck::checkAll(const GameSettings &settings)
{
    m_settingsRead = settings.read;
    m_sessionName = settings.sessionName;
    m_passwordNeeded = settings.passwordNeeded;
    m_remoteConsolePort = settings.remoteConsolePort;
    // The members above must be set first: checkFirewall() puts m_remoteConsolePort into its
    // question.
    checkListening();
    checkFirewall();
    checkRouter();
    checkBuild();
    partEnded();
}

// Compares the processes that hold the game port with the server's own process tree. A stopped or
// starting server is answered at once, without raising m_pending, so those two paths must not call
// partEnded().
void ConnectionCheck::checkListening()
{
    const ServerOwner *owner = m_processes.ownerOf(m_installDir);
    ProcessRun *run = m_processes.serverRunningIn(m_installDir);
    if (!run || !owner) {
        return setLine(Item::Listening, {State::CouldNotTell, tr("The server does not run."),
                                         tr("Start it with Run Server, then check again."), Fix::None});
    }
    if (owner->state() == ServerState::Starting) {
        return setLine(Item::Listening, {State::CouldNotTell, tr("The server is still starting."),
                                         tr("Players can join once its row says Ready; check again then."), Fix::None});
    }
    ++m_pending;
    const quint16 port = m_gamePort;
    // The whole tree is taken, since the process that opens the port need not be the one that was
    // started.
    const std::vector<qint64> tree = run->processIds();
    runInBackground(
        this, [port] { return udpPortHolders(port); },
        [this, port, tree](const std::optional<std::vector<qint64>> &holders) {
            const QString portText = QString::number(port);
            // No list differs from an empty one: without a list nothing can be said, while an
            // empty list means that nobody holds the port, which fails the check.
            if (!holders) {
                setLine(Item::Listening, {State::CouldNotTell, tr("The system does not list its UDP ports."), {}, {}});
            } else if (std::any_of(holders->begin(), holders->end(), [&tree](qint64 holder) {
                           return std::find(tree.begin(), tree.end(), holder) != tree.end();
                       })) {
                // One holder from the tree is enough. With a tree of 410 and 422, holders 422 and
                // 77 pass, 0 alone gives CouldNotTell, and 0 with 77 fails.
                setLine(Item::Listening,
                        {State::Passed, tr("The server listens on UDP port %1.").arg(portText), {}, Fix::None});
            } else if (!holders->empty() &&
                       std::all_of(holders->begin(), holders->end(), [](qint64 id) { return id == 0; })) {
                // Id 0 stands for a holder the system does not name. The test for an empty list is
                // needed because all_of is true for one.
                setLine(Item::Listening,
                        {State::CouldNotTell,
                         tr("UDP port %1 is taken, but the system does not say by which program.").arg(portText),
                         {},
                         Fix::None});
            } else if (!holders->empty()) {
                setLine(Item::Listening,
                        {State::Failed, tr("Another program holds UDP port %1, not the server.").arg(portText),
                         tr("Close that program, or give the server another game port in Settings."), Fix::None});
            } else {
                setLine(Item::Listening,
                        {State::Failed, tr("The server does not listen on UDP port %1.").arg(portText),
                         tr("Look at the server's log (Follow Log) for why, and start it again."), Fix::None});
            }
            partEnded();
        });
}

// Builds the same question for the check and for the fix, so that the fix asks for exactly the
// executable, port and rule name that the check reads.
FirewallQuestion ConnectionCheck::firewallQuestion() const
{
    FirewallQuestion question;
    question.executablePath = QString::fromStdString(serverExecutable(m_installDir));
    question.gamePort = m_gamePort;
    question.remoteConsolePort = m_remoteConsolePort;
    // The rule's and the forward's names are the same in every language: the host may look for them later.
    question.ruleName = QStringLiteral("Harbrix: %1 (UDP %2)").arg(m_serverName, QString::number(m_gamePort));
    return question;
}

void ConnectionCheck::checkFirewall()
{
    ++m_pending;
    runInBackground(
        this, [firewall = m_means.firewall, question = firewallQuestion()] { return firewall->read(question); },
        [this](const FirewallReading &reading) {
            const QString port = QString::number(m_gamePort);
            Line line;
            if (reading.gamePort == FirewallVerdict::Allowed) {
                line = {State::Passed, tr("Windows Firewall lets players in at UDP port %1.").arg(port), {}, Fix::None};
            } else if (reading.gamePort == FirewallVerdict::NotAllowed) {
                line = {State::Failed,
                        tr("Windows Firewall has no rule that lets players in at UDP port %1.").arg(port),
                        tr("Allow the server's executable at this port alone (Windows asks for leave)."),
                        Fix::AllowInFirewall};
            } else {
                line = {State::CouldNotTell, reading.why, {}, Fix::None};
            }
            // Independent of the verdict: the line keeps its state and fix, so even a Passed line
            // can carry this warning as its advice.
            if (reading.remoteConsoleOpen) {
                const QString warning =
                    tr("The remote console's port %1 is open to other computers: anyone who learns the admin "
                       "password can command the server. Harbrix never opens it; remove that rule in Windows "
                       "Firewall.")
                        .arg(m_remoteConsolePort ? QString::number(*m_remoteConsolePort) : QString());
                line.advice = line.advice.isEmpty() ? warning : line.advice + QLatin1Char('\n') + warning;
            }
            setLine(Item::Firewall, line);
            partEnded();
        });
}

// Asks the router for its external address and its forward of the game port, then judges the
// address first and the forward second: behind a shared or private address even a correct forward
// does not let players in.
void ConnectionCheck::checkRouter()
{
    ++m_pending;
    runInBackground(
        this, [url = m_means.routerUrl, port = m_gamePort] { return upnp_router::look(url, port); },
        [this](const Result<upnp_router::Look, upnp_router::Failure> &looked) {
            const QString port = QString::number(m_gamePort);
            if (!looked) {
                // Forgets the router of an earlier run; otherwise the join details would show its
                // old address.
                m_router.reset();
                const QString local = localNetworkAddress();
                setLine(Item::Router,
                        {State::CouldNotTell, looked.failure().reason,
                         tr("Forward the port by hand: open your router's page in a browser and forward UDP port %1 "
                            "to this PC's local address%2.")
                             .arg(port, local.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(local)),
                         Fix::None});
                return partEnded();
            }
            m_router = looked.value();
            const upnp_router::Look &router = *m_router;
            const QString external = router.externalAddress;
            const AddressReach reach = reachOfIPv4(external.toStdString());
            // Matches the stored records by port alone. They are read anew here, so a forward just
            // recorded by a fix is seen by the run that follows it.
            const bool madeByHarbrix = [&] {
                const auto records = parseRouterForwards(settings().routerForwards());
                return std::any_of(records.begin(), records.end(),
                                   [this](const RouterForwardRecord &record) { return record.port == m_gamePort; });
            }();
            // All three must hold: a forward exists, it names this PC, and it leads to the game
            // port itself. With game port 7777, a forward to this PC's port 7778 does not count.
            const bool toThisPc = router.forward && router.forward->internalClient == router.localAddress &&
                                  router.forward->internalPort == m_gamePort;
            // Removal is offered only for a forward that leads here and whose port is in the
            // records, so a forward without a record is left to the host.
            const Fix undo = toThisPc && madeByHarbrix ? Fix::RemoveForward : Fix::None;
            if (reach == AddressReach::CarrierGradeNat) {
                setLine(Item::Router, {State::Failed,
                                       tr("The router's external address %1 is in 100.64.0.0/10: your provider "
                                          "shares one public address among many customers (carrier-grade NAT).")
                                           .arg(external),
                                       tr("A port forward cannot help; ask the provider for a public address or use "
                                          "a tunnel."),
                                       undo});
            } else if (reach == AddressReach::Private) {
                // The forward on this router is needed besides the one on the outer router, so it
                // is offered until it exists; after that only its removal can be.
                setLine(Item::Router,
                        {State::Failed,
                         tr("The router's external address %1 is a private one: another router stands between it "
                            "and the internet.")
                             .arg(external),
                         tr("Forward UDP port %1 on that router too, to this router's address, or put this router "
                            "in its bridge mode.")
                             .arg(port),
                         toThisPc ? undo : Fix::ForwardOnRouter});
            } else if (toThisPc) {
                setLine(Item::Router,
                        {State::Passed,
                         tr("The router (external address %1) forwards UDP port %2 to this PC (%3).")
                             .arg(external.isEmpty() ? tr("unknown") : external, port, router.localAddress),
                         {},
                         undo});
            } else if (router.forward) {
                setLine(Item::Router, {State::Failed,
                                       tr("The router forwards UDP port %1 to another computer (%2).")
                                           .arg(port, router.forward->internalClient),
                                       tr("Remove that forward on the router's page, or give the server another "
                                          "game port in Settings."),
                                       Fix::None});
            } else {
                setLine(Item::Router,
                        {State::Failed,
                         tr("The router (external address %1) does not forward UDP port %2.")
                             .arg(external.isEmpty() ? tr("unknown") : external, port),
                         tr("Forward it to this PC (%1).").arg(router.localAddress), Fix::ForwardOnRouter});
            }
            partEnded();
        });
}

// Compares the build read from the install folder with the public build that the server's owner
// object already knows. A verdict needs both; if either is missing the line says CouldNotTell.
void ConnectionCheck::checkBuild()
{
    ++m_pending;
    const ServerOwner *owner = m_processes.ownerOf(m_installDir);
    const std::optional<std::string> publicBuild = owner ? owner->publicBuild() : std::nullopt;
    runInBackground(
        this, [dir = m_installDir] { return readInstalledBuild(dir); },
        [this, publicBuild](const std::optional<std::string> &installed) {
            if (!installed) {
                setLine(Item::Build, {State::CouldNotTell, tr("The installed build is unknown."),
                                      tr("Install Server installs the newest build."), Fix::InstallServer});
            } else if (!publicBuild) {
                setLine(Item::Build, {State::CouldNotTell,
                                      tr("The installed build is %1; Steam has not been asked for its public build.")
                                          .arg(QString::fromStdString(*installed)),
                                      tr("Check for Update in the server's row asks Steam."), Fix::None});
            } else if (UpdateCheck::Builds{installed, *publicBuild}.updateAvailable()) {
                setLine(Item::Build,
                        {State::Failed,
                         tr("The server runs build %1, older than the players' build %2: players with "
                            "the newer game do not see it.")
                             .arg(QString::fromStdString(*installed), QString::fromStdString(*publicBuild)),
                         tr("Install Server updates it (stop the server first)."), Fix::InstallServer});
            } else {
                setLine(Item::Build,
                        {State::Passed,
                         tr("The server's build %1 is the public one.").arg(QString::fromStdString(*installed)),
                         {},
                         Fix::None});
            }
            partEnded();
        });
}

// Runs once the other parts have ended, as it joins two of their results: the session name from
// the ini file and the router's external address. It never sets Failed.
void ConnectionCheck::showFinding()
{
    if (!m_settingsRead) {
        return setLine(Item::Finding, {State::CouldNotTell, tr("The server's GameUserSettings.ini could not be read."),
                                       tr("Run the server once; it writes its session name there."), Fix::None});
    }
    const QString address =
        m_router && !m_router->externalAddress.isEmpty() ? m_router->externalAddress : tr("<your public address>");
    const QString session = m_sessionName.isEmpty() ? tr("(no session name set)") : m_sessionName;
    setLine(Item::Finding, {State::Passed, tr("The server browser lists it as \"%1\".").arg(session),
                            tr("Players find it under \"Unofficial\" with \"Show player servers\" ticked, or type "
                               "open %1:%2 in the game's console.")
                                .arg(address, QString::number(m_gamePort)),
                            Fix::CopyJoinDetails});
}

// Answers from what the last run stored, so before the first run the port is still 0. An unset
// session name falls back to the server's name here, while the Finding line says that none is set.
QString ConnectionCheck::joinDetails() const
{
    const QString address =
        m_router && !m_router->externalAddress.isEmpty() ? m_router->externalAddress : tr("<your public address>");
    // All values go in through one arg() call, so a %2 inside a session name stays as typed; %2
    // and %3 each stand twice in the text and are filled at both places.
    return tr("Server: %1\nAddress: %2\nPort: %3\nPassword: %4\nIn game: Join Game, \"Unofficial\", tick \"Show "
              "player servers\" and search for the name, or press Tab and type: open %2:%3")
        .arg(m_sessionName.isEmpty() ? m_serverName : m_sessionName, address, QString::number(m_gamePort),
             m_passwordNeeded ? tr("needed (ask the host)") : tr("none"));
}

// The one place that writes m_lines. The line is stored before the signal, so a slot that calls
// line(item) gets the new text.
void ConnectionCheck::setLine(Item item, Line line)
{
    m_lines[index(item)] = std::move(line);
    emit lineChanged(item);
}

// Closes one part; while others are open it does nothing more. The last call completes the run in
// a fixed order: finding, outcome, announcement, finished, then a waiting release or restart.
void ConnectionCheck::partEnded()
{
    if (--m_pending > 0)
        return;
    // Must come before the loop, which sorts the Finding line into the outcome too.
    showFinding();
    Outcome outcome;
    for (std::size_t i = 0; i < kItems; ++i) {
        if (m_lines[i].state == State::Failed)
            outcome.failed.push_back(Item(i));
        else if (m_lines[i].state == State::CouldNotTell)
            outcome.couldNotTell.push_back(Item(i));
    }
    // The host hears of what is wrong as of the server's other troubles: its findings, one a line.
    if (!outcome.failed.empty()) {
        // Only failed checks are announced; those that could not tell go into the outcome alone.
        QStringList findings;
        for (const Item item : outcome.failed)
            findings.append(line(item).finding);
        m_processes.owner(m_installDir).announce(NotableKind::ConnectionCheckFailed, findings.join(QLatin1Char('\n')));
    }
    // m_pending is 0 by now, so a slot may already start a new run or apply a fix; for that reason
    // the code below asks again whether the check is busy.
    emit finished(outcome);
    if (m_released && !isBusy())
        return deleteLater();
    // With a fix under way start() would only set the flag again; fixEnded() clears it and starts
    // the run itself.
    if (m_startAgain && !m_fixRunning) {
        m_startAgain = false;
        start();
    }
}
