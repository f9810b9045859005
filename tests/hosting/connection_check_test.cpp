// The connection check end to end: the fake server holding its game port
// (UDP) in its own process tree, a fake router on 127.0.0.1 answering UPnP,
// and Windows Firewall through a double of its interface; each state shown and
// each fix applied and undone.
#include "hosting/connection_check.h"

#include "hosting/router_forwards.h"
#include "preferences/memory_preference_store.h"
#include "preferences/settings_service.h"
#include "support/caught_result.h"
#include "support/fake_router.h"
#include "support/scheduled_fake_server.h"

#include <QMutex>
#include <QSignalSpy>
#include <QUdpSocket>

#include <gtest/gtest.h>

namespace {

using Item = ConnectionCheck::Item;
using State = ConnectionCheck::State;
using Fix = ConnectionCheck::Fix;

// QString::arg puts the build number in for %1, so the text may hold no other numbered
// placeholder. writeManifest() fills it with the installed build, for example 200.
const QByteArray kManifest = "\"AppState\"\n{\n\t\"appid\"\t\t\"2430930\"\n\t\"buildid\"\t\t\"%1\"\n}\n";
// What the fake SteamCMD is given to print. The number sits under depots, branches and public, and
// learnPublicBuild() waits until the update check has read that same number out of this nesting.
const QByteArray kAppInfo = "\"2430930\"\n{\n\t\"depots\"\n\t{\n\t\t\"branches\"\n\t\t{\n\t\t\t\"public\"\n"
                            "\t\t\t{\n\t\t\t\t\"buildid\"\t\t\"%1\"\n\t\t\t}\n\t\t}\n\t}\n}\n";

// Windows Firewall as far as the check sees it: whether a rule lets the game
// port in and the remote console's port is open, and the rules added.
class FirewallDouble final : public WindowsFirewall {
public:
    // Const like the interface, yet it keeps the question for asked(), which is why the mutex and
    // m_asked are mutable. Tests set verdict, remoteConsoleOpen and refuse without the lock, so
    // they must do it while no check is under way.
    FirewallReading read(const FirewallQuestion &question) const override
    {
        const QMutexLocker lock(&m_mutex);
        m_asked = question;
        FirewallReading reading;
        reading.gamePort = verdict;
        reading.remoteConsoleOpen = remoteConsoleOpen;
        // A reason goes with CouldNotTell alone; the other verdicts carry an empty one.
        reading.why = verdict == FirewallVerdict::CouldNotTell ? QStringLiteral("no firewall here") : QString();
        return reading;
    }

    Result<Done> allowGamePort(const FirewallQuestion &question) override
    {
        const QMutexLocker lock(&m_mutex);
        // Recorded before the refusal is looked at, so `added` counts attempts, refused ones
        // included.
        added.push_back(question);
        if (refuse)
            return Failure{QStringLiteral("The host said no")};
        // The check that follows a fix reads this verdict again. Without the change the firewall
        // line would still fail after a successful fix, and a refusal, which returns before this
        // point, leaves it failing as it should.
        verdict = FirewallVerdict::Allowed;
        return Done{};
    }

    // Returns a copy made under the lock, so the caller can read it at leisure while another
    // read() replaces m_asked.
    FirewallQuestion asked() const
    {
        const QMutexLocker lock(&m_mutex);
        return m_asked;
    }

    FirewallVerdict verdict = FirewallVerdict::NotAllowed;
    bool remoteConsoleOpen = false;
    bool refuse = false;
    std::vector<FirewallQuestion> added;

private:
    mutable QMutex m_mutex;
    mutable FirewallQuestion m_asked;
};

// Binding to port 0 lets the system choose an unused port. The probe closes when it goes out of
// scope, so the fake server or a test's own socket can bind that port afterwards. EXPECT is used
// because ASSERT needs a function that returns nothing.
quint16 freeUdpPort()
{
    QUdpSocket probe;
    EXPECT_TRUE(probe.bind(QHostAddress::AnyIPv4, 0));
    return probe.localPort();
}

// Joins a server process, a firewall double and a check that share one store. The usual order in a
// test is runServer(), then learnPublicBuild() if the offered build matters, then check() with the
// router's URL, then run() and applyFix(). A line holds what the last finished check found, so the
// lines are read after run().
class ConnectionCheckTest : public ScheduledFakeServer {
protected:
    void SetUp() override
    {
        ScheduledFakeServer::SetUp();
        // The same number goes into the settings, the fake server's environment and the
        // expectations, so a test must not change it after SetUp.
        gamePort = freeUdpPort();
        ServerSettings server(store, firstServerId);
        server.appInstallDir(installDir());
        server.gamePort(gamePort);
        // Differs on purpose from the SessionName written below: the router's mapping is described
        // with this name, while the join details give the session name players see. Equal names
        // would hide a mix-up of the two.
        server.name("Island");
        QFile settings(dir.path() + QStringLiteral("/ShooterGame/Saved/Config/WindowsServer/GameUserSettings.ini"));
        // Append keeps what the file holds already. ServerPassword has no header of its own here,
        // so it falls into whatever section the file ends in.
        ASSERT_TRUE(settings.open(QIODevice::Append));
        settings.write("ServerPassword=friends-only\n[SessionSettings]\nSessionName=Island of Friends\n");
        settings.close();
        // The default installed build. A test that learns 200 as the offered build passes the
        // build line without writing a manifest of its own.
        writeManifest("200");
    }

    void TearDown() override
    {
        // Environment variables belong to the whole test process and are inherited by the children
        // it starts, so a value left here would change the fake server or fake SteamCMD of the
        // next test.
        qunsetenv("FAKE_SERVER_GAME_PORT");
        qunsetenv("FAKE_CHILD_OUTPUT_FILE");
        ScheduledFakeServer::TearDown();
    }

    void writeManifest(const char *build) const
    {
        ASSERT_TRUE(QDir().mkpath(dir.path() + "/steamapps"));
        QFile manifest(dir.path() + "/steamapps/appmanifest_2430930.acf");
        // Truncate lets a test replace the build written by SetUp. The file is flushed and closed
        // when `manifest` goes out of scope, so a check started after this call reads the whole
        // text.
        ASSERT_TRUE(manifest.open(QIODevice::WriteOnly | QIODevice::Truncate));
        manifest.write(QString::fromUtf8(kManifest).arg(QString::fromUtf8(build)).toUtf8());
    }

    // Runs the fake server, holding the game port when `holdsGamePort`, and waits until it is ready when `ready`.
    void runServer(bool holdsGamePort = true, bool ready = true)
    {
        // Must be set before startServer(), since a child gets its environment at launch. When
        // `holdsGamePort` is false the variable stays unset and the server runs without holding
        // the port.
        if (holdsGamePort)
            qputenv("FAKE_SERVER_GAME_PORT", QByteArray::number(gamePort));
        // Takes away the setting that makes the fake server report itself ready, so the wait below
        // is for Starting instead.
        if (!ready)
            qunsetenv("FAKE_SERVER_READY_AFTER_MS");
        ProcessRegistry::ServerLaunch launch;
        // The first run is made separately in the next line; this function lets the registry's
        // launch start another one from the same fixture.
        launch.start = [this] { return startServer(); };
        registry.addServer(startServer(), installDir(), std::move(launch));
        const ServerState awaited = ready ? ServerState::Ready : ServerState::Starting;
        // Waiting this way keeps the event loop turning, so the process's signals arrive. A failed
        // ASSERT leaves only this helper, which is why callers wrap the call in
        // ASSERT_NO_FATAL_FAILURE.
        ASSERT_TRUE(QTest::qWaitFor([&] { return owner().state() == awaited; }, 20000));
    }

    // Lets the update check ask a fake SteamCMD, which answers that Steam offers `build`.
    void learnPublicBuild(const char *build)
    {
        const QString steamCmd = dir.path() + "/steamcmd";
        ASSERT_TRUE(QDir().mkpath(steamCmd));
        // The fake child stands under SteamCMD's file name in the directory handed to the owner
        // below. QFile::copy does not overwrite, so a second call in one test would keep the first
        // copy.
        QFile::copy(QStringLiteral(HARBRIX_FAKE_CHILD), steamCmd + "/steamcmd.exe");
        QFile appInfo(dir.path() + "/app-info");
        ASSERT_TRUE(appInfo.open(QIODevice::WriteOnly | QIODevice::Truncate));
        appInfo.write(QString::fromUtf8(kAppInfo).arg(QString::fromUtf8(build)).toUtf8());
        // Closed by hand because the fake SteamCMD reads the file while this function is still
        // waiting. Otherwise the text could still sit in the buffer of `appInfo`.
        appInfo.close();
        qputenv("FAKE_CHILD_OUTPUT_FILE", (dir.path() + "/app-info").toUtf8());
        owner().setSteamCmdDirectory((steamCmd + "/").toStdString(), false);
        owner().checkForUpdate();
        // The answer must be in before a check runs, because the build line uses what the owner
        // knows already; a check without it reports CouldNotTell, as the NeverAsked row shows.
        ASSERT_TRUE(QTest::qWaitFor([&] { return owner().publicBuild() == std::optional<std::string>(build); }, 20000));
    }

    // The fixture owns the check, so the reference holds until the next call or the end of the
    // test. The router's URL is passed in, which points the check at the fake router of the test.
    ConnectionCheck &check(const QString &routerUrl)
    {
        m_check = std::make_unique<ConnectionCheck>(registry, store, firstServerId,
                                                    ConnectionCheck::Means{firewall, routerUrl});
        return *m_check;
    }

    // Runs `check` to its end.
    static ConnectionCheck::Outcome run(ConnectionCheck &check)
    {
        // The spy is connected before start(), so an early signal is recorded. wait() returns true
        // only for a signal that comes while it waits, so this also expects the check to finish
        // after start() has returned.
        QSignalSpy finished(&check, &ConnectionCheck::finished);
        check.start();
        EXPECT_TRUE(finished.wait(30000));
        // After a timeout there is no signal to read, and a default Outcome is returned. The
        // failed EXPECT above marks the test, so an empty `failed` list cannot pass for a good
        // result.
        return finished.isEmpty() ? ConnectionCheck::Outcome{}
                                  : finished.last().at(0).value<ConnectionCheck::Outcome>();
    }

    // Applies the fix of `item` and waits for the check that follows it.
    static Result<Done> applyFix(ConnectionCheck &check, Item item)
    {
        // Both spies exist before the fix starts. The waits rely on the order of the signals:
        // fixFinished comes first, then `finished` from the check that follows. What the fix does
        // depends on the line's state after the last check, so run() must come before this.
        QSignalSpy fixed(&check, &ConnectionCheck::fixFinished);
        QSignalSpy finished(&check, &ConnectionCheck::finished);
        check.applyFix(item);
        EXPECT_TRUE(fixed.wait(30000));
        EXPECT_TRUE(finished.wait(30000));
        if (fixed.isEmpty())
            return Failure{QStringLiteral("no end")};
        // The second argument of fixFinished carries the fix's own result, which is separate from
        // the lines the following check produces.
        return caughtResult<Result<Done>>(fixed.first().at(1));
    }

    // Reads the store anew at each call, so it shows what the latest fix wrote or removed.
    std::string forwardsRecorded() { return ServerSettings(store, firstServerId).routerForwards(); }

    quint16 gamePort = 0;
    MemoryPreferenceStore store;
    // Shared with the check through Means, so a test can change the verdict before a run and look
    // at `added` after it.
    std::shared_ptr<FirewallDouble> firewall = std::make_shared<FirewallDouble>();
    // Declared last and therefore destroyed first, while the store it was given, and the registry
    // of the base class, still exist.
    std::unique_ptr<ConnectionCheck> m_check;
};

// Takes one check from three failures through a firewall fix, a router fix and the undoing of the
// latter. The lines are compared after each step, as each applyFix() ends with a new check.
TEST_F(ConnectionCheckTest, FindsWhatKeepsPlayersOutAndMendsItAndUndoesTheForward)
{
    ASSERT_NO_FATAL_FAILURE(runServer());
    // Replaces the 200 from SetUp: with 100 installed and 200 offered the build line must fail.
    writeManifest("100");
    ASSERT_NO_FATAL_FAILURE(learnPublicBuild("200"));
    FakeRouter router(QStringLiteral("203.0.113.7"));
    ConnectionCheck &checked = check(router.rootDescriptionUrl());

    // Created after the server has started and the update check has answered, so their own notices
    // do not count toward the single one expected below.
    QSignalSpy told(&registry, &ProcessRegistry::notable);
    const ConnectionCheck::Outcome first = run(checked);
    // A vector comparison, so the order of the items matters as well as which ones failed.
    EXPECT_EQ(first.failed, (std::vector<Item>{Item::Firewall, Item::Router, Item::Build}));
    // What it found is told as the server's other troubles are.
    ASSERT_EQ(told.size(), 1);
    EXPECT_EQ(told[0][1].value<NotableKind>(), NotableKind::ConnectionCheckFailed);
    // One notice covers the whole check: two line breaks separate three lines, matching the three
    // failed items.
    EXPECT_EQ(told[0][2].toString().count(QLatin1Char('\n')), 2);
    EXPECT_EQ(checked.line(Item::Listening).state, State::Passed);
    EXPECT_EQ(checked.line(Item::Firewall).fix, Fix::AllowInFirewall);
    EXPECT_EQ(checked.line(Item::Router).fix, Fix::ForwardOnRouter);
    EXPECT_EQ(checked.line(Item::Build).fix, Fix::InstallServer);
    EXPECT_TRUE(checked.line(Item::Build).finding.contains(QStringLiteral("100")));
    EXPECT_EQ(checked.line(Item::Finding).state, State::Passed);
    EXPECT_TRUE(checked.line(Item::Finding).finding.contains(QStringLiteral("Island of Friends")));
    // The address is the external one the fake router reports, not the loopback address it is
    // reached at, since players come from outside.
    EXPECT_TRUE(checked.line(Item::Finding).advice.contains(QStringLiteral("open 203.0.113.7:%1").arg(gamePort)));
    EXPECT_EQ(checked.line(Item::Finding).fix, Fix::CopyJoinDetails);
    // Only the game port, for the server's executable alone.
    EXPECT_EQ(firewall->asked().gamePort, gamePort);
    EXPECT_TRUE(firewall->asked().executablePath.endsWith(QStringLiteral("ArkAscendedServer.exe")));

    ASSERT_TRUE(applyFix(checked, Item::Firewall));
    ASSERT_EQ(firewall->added.size(), 1u);
    EXPECT_EQ(firewall->added[0].gamePort, gamePort);
    EXPECT_EQ(checked.line(Item::Firewall).state, State::Passed);

    ASSERT_TRUE(applyFix(checked, Item::Router));
    // The fake router keys its mappings by port and protocol, so port 7777 would be found under
    // 7777/UDP.
    const QString key = QStringLiteral("%1/UDP").arg(gamePort);
    ASSERT_TRUE(router.mappings().contains(key));
    // The forward must lead back to this machine as the router sees it. The fake router runs on
    // loopback, so that is the client expected here.
    EXPECT_EQ(router.mappings()[key].client, QStringLiteral("127.0.0.1"));
    EXPECT_EQ(router.mappings()[key].clientPort, gamePort);
    EXPECT_EQ(router.mappings()[key].description, QStringLiteral("Harbrix: Island"));
    // The record pairs the port with the URL of the router that took it. That is enough to remove
    // the forward later without a ConnectionCheck, as removeRouterForwards() does.
    EXPECT_EQ(parseRouterForwards(forwardsRecorded()),
              (std::vector<RouterForwardRecord>{{gamePort, router.rootDescriptionUrl()}}));
    EXPECT_EQ(checked.line(Item::Router).state, State::Passed);
    // Passing does not end the item's fix: because the forward is on record, the line now offers
    // to take it away.
    EXPECT_EQ(checked.line(Item::Router).fix, Fix::RemoveForward);

    // The same call as before now does the opposite, since the line's fix has changed to
    // RemoveForward. Mapping and record must go together; a leftover record would claim a forward
    // that is gone.
    ASSERT_TRUE(applyFix(checked, Item::Router));
    EXPECT_FALSE(router.mappings().contains(key));
    EXPECT_TRUE(parseRouterForwards(forwardsRecorded()).empty());
    EXPECT_EQ(checked.line(Item::Router).state, State::Failed);
    EXPECT_EQ(checked.line(Item::Router).fix, Fix::ForwardOnRouter);
}

TEST_F(ConnectionCheckTest, PassesWhereEverythingLetsPlayersIn)
{
    ASSERT_NO_FATAL_FAILURE(runServer());
    ASSERT_NO_FATAL_FAILURE(learnPublicBuild("200"));
    firewall->verdict = FirewallVerdict::Allowed;
    FakeRouter router(QStringLiteral("203.0.113.7"));
    ConnectionCheck &checked = check(router.rootDescriptionUrl());
    // Put straight into the router, so nothing is recorded in the settings. The check sees the
    // port forwarded but finds no record of its own, which decides the fix expected at the end.
    router.addMapping(gamePort, {QStringLiteral("127.0.0.1"), gamePort, QStringLiteral("by hand")});
    QSignalSpy told(&registry, &ProcessRegistry::notable);
    const ConnectionCheck::Outcome outcome = run(checked);
    EXPECT_TRUE(outcome.failed.empty());
    EXPECT_TRUE(outcome.couldNotTell.empty());
    // A notice is for failures; a check with none stays silent.
    EXPECT_TRUE(told.isEmpty());
    // A forward the host made is not Harbrix's to remove.
    EXPECT_EQ(checked.line(Item::Router).fix, Fix::None);
}

// The firewall and the forward are still missing here, so the join details are also shown to be
// available while other lines fail.
TEST_F(ConnectionCheckTest, JoinDetailsSayAPasswordIsNeededWithoutGivingIt)
{
    ASSERT_NO_FATAL_FAILURE(runServer());
    FakeRouter router(QStringLiteral("203.0.113.7"));
    ConnectionCheck &checked = check(router.rootDescriptionUrl());
    run(checked);
    const QString details = checked.joinDetails();
    EXPECT_TRUE(details.contains(QStringLiteral("Island of Friends")));
    EXPECT_TRUE(details.contains(QStringLiteral("203.0.113.7")));
    EXPECT_TRUE(details.contains(QString::number(gamePort)));
    EXPECT_TRUE(details.contains(QStringLiteral("needed")));
    // The value SetUp wrote as ServerPassword must not appear, as the details are meant to be
    // copied and passed on. The next line asks the same for a second password.
    EXPECT_FALSE(details.contains(QStringLiteral("friends-only")));
    EXPECT_FALSE(details.contains(QStringLiteral("admin-pass")));
}

// One router answer and the line it must lead to. `name` becomes the end of the test's name, so it
// may hold letters, digits and underscores but must be unique.
struct ExternalAddressCase {
    const char *name;
    const char *address;
    State state;
    const char *said;
    Fix fix;
};

class ConnectionCheckOfARouter : public ConnectionCheckTest,
                                 public ::testing::WithParamInterface<ExternalAddressCase> {};

// No mapping is made, so the line cannot pass in these rows. The text is sought in finding and
// advice joined, which leaves open which of the two says it.
TEST_P(ConnectionCheckOfARouter, SaysWhatItsExternalAddressMeans)
{
    ASSERT_NO_FATAL_FAILURE(runServer());
    FakeRouter router(QString::fromLatin1(GetParam().address));
    ConnectionCheck &checked = check(router.rootDescriptionUrl());
    run(checked);
    const ConnectionCheck::Line &line = checked.line(Item::Router);
    EXPECT_EQ(line.state, GetParam().state);
    EXPECT_TRUE((line.finding + line.advice).contains(QString::fromUtf8(GetParam().said)))
        << (line.finding + line.advice).toStdString();
    EXPECT_EQ(line.fix, GetParam().fix);
}

// All three rows fail, but for different reasons. A public address only lacks the forward, and a
// private one is still offered it. In the carrier's shared range, where the second octet 72 lies
// between 64 and 127, no fix is offered because the customer's router does not hold the public
// address.
INSTANTIATE_TEST_SUITE_P(ExternalAddress, ConnectionCheckOfARouter,
                         ::testing::Values(ExternalAddressCase{"Public", "203.0.113.7", State::Failed,
                                                               "does not forward", Fix::ForwardOnRouter},
                                           ExternalAddressCase{"Private", "192.168.0.2", State::Failed, "private",
                                                               Fix::ForwardOnRouter},
                                           ExternalAddressCase{"CarrierGradeNat", "100.72.1.9", State::Failed,
                                                               "A port forward cannot help", Fix::None}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(ConnectionCheckTest, SaysHowToForwardByHandWhereNoRouterAnswers)
{
    ASSERT_NO_FATAL_FAILURE(runServer());
    QString url;
    {
        // The inner scope destroys the router but keeps its URL, so the check asks an address
        // where nothing answers any more.
        FakeRouter gone(QStringLiteral("203.0.113.7"));
        url = gone.rootDescriptionUrl();
    }
    ConnectionCheck &checked = check(url);
    run(checked);
    const ConnectionCheck::Line &line = checked.line(Item::Router);
    // Without an answer the check cannot know whether a forward exists, so this is not a failure.
    // No fix is offered either, and the advice has to name the port for doing it by hand.
    EXPECT_EQ(line.state, State::CouldNotTell);
    EXPECT_TRUE(line.advice.contains(QStringLiteral("forward UDP port %1").arg(gamePort))) << line.advice.toStdString();
    EXPECT_EQ(line.fix, Fix::None);
}

TEST_F(ConnectionCheckTest, WarnsOfAnOpenRemoteConsoleAndCannotTellWithoutAFirewall)
{
    ASSERT_NO_FATAL_FAILURE(runServer());
    // Verdict and console flag are set independently: a firewall that gives no answer about the
    // game port must not swallow the warning about the remote console.
    firewall->verdict = FirewallVerdict::CouldNotTell;
    firewall->remoteConsoleOpen = true;
    FakeRouter router(QStringLiteral("203.0.113.7"));
    ConnectionCheck &checked = check(router.rootDescriptionUrl());
    run(checked);
    const ConnectionCheck::Line &line = checked.line(Item::Firewall);
    EXPECT_EQ(line.state, State::CouldNotTell);
    EXPECT_EQ(line.fix, Fix::None);
    EXPECT_TRUE(line.advice.contains(QStringLiteral("remote console"))) << line.advice.toStdString();
    // The question must carry the remote console's port, as otherwise the firewall could not be
    // asked about it.
    ASSERT_TRUE(firewall->asked().remoteConsolePort.has_value());
}

TEST_F(ConnectionCheckTest, SaysWhenAFixFails)
{
    ASSERT_NO_FATAL_FAILURE(runServer());
    // Set before the run because allowGamePort() reads it when the fix is applied; read() takes no
    // notice of it.
    firewall->refuse = true;
    FakeRouter router(QStringLiteral("203.0.113.7"));
    ConnectionCheck &checked = check(router.rootDescriptionUrl());
    run(checked);
    const Result<Done> fixed = applyFix(checked, Item::Firewall);
    ASSERT_FALSE(fixed);
    // The firewall's own reason must reach the caller unchanged. A check follows a failed fix too,
    // and since the verdict did not change, the line still fails.
    EXPECT_EQ(fixed.failure().reason, QStringLiteral("The host said no"));
    EXPECT_EQ(checked.line(Item::Firewall).state, State::Failed);
}

// `holdsGamePort` and `ready` are passed to runServer() and mean nothing when `running` is false.
// `portTakenHere` makes the test process itself the other program on the port.
struct ListeningCase {
    const char *name;
    bool running;
    bool holdsGamePort;
    bool ready;
    bool portTakenHere;
    State state;
    const char *said;
};

class ConnectionCheckOfTheServer : public ConnectionCheckTest, public ::testing::WithParamInterface<ListeningCase> {};

TEST_P(ConnectionCheckOfTheServer, SaysWhetherItListens)
{
    // Declared outside the if so that it holds the port until the test ends. It binds before the
    // server starts, and the one row using it keeps the server off the port, so the two do not
    // compete.
    QUdpSocket other;
    if (GetParam().portTakenHere) {
        ASSERT_TRUE(other.bind(QHostAddress::AnyIPv4, gamePort));
    }
    if (GetParam().running) {
        ASSERT_NO_FATAL_FAILURE(runServer(GetParam().holdsGamePort, GetParam().ready));
    }
    FakeRouter router(QStringLiteral("203.0.113.7"));
    ConnectionCheck &checked = check(router.rootDescriptionUrl());
    run(checked);
    const ConnectionCheck::Line &line = checked.line(Item::Listening);
    EXPECT_EQ(line.state, GetParam().state);
    EXPECT_TRUE(line.finding.contains(QString::fromUtf8(GetParam().said))) << line.finding.toStdString();
}

// Listening is judged only for a server that is ready. StillStarting is told to hold the port and
// still gets CouldNotTell, while the two ready servers without the port fail, with different words
// depending on whether someone else has it.
INSTANTIATE_TEST_SUITE_P(
    Server, ConnectionCheckOfTheServer,
    ::testing::Values(ListeningCase{"Listening", true, true, true, false, State::Passed, "listens on UDP port"},
                      ListeningCase{"NotListening", true, false, true, false, State::Failed, "does not listen"},
                      ListeningCase{"PortHeldByAnother", true, false, true, true, State::Failed, "Another program"},
                      ListeningCase{"StillStarting", true, true, false, false, State::CouldNotTell, "still starting"},
                      ListeningCase{"Stopped", false, false, false, false, State::CouldNotTell, "does not run"}),
    [](const auto &info) { return std::string(info.param.name); });

// A null `offered` means the update check is not asked at all, which is different from being asked
// and getting the same build.
struct BuildCase {
    const char *name;
    const char *installed;
    const char *offered;
    State state;
    Fix fix;
};

class ConnectionCheckOfTheBuild : public ConnectionCheckTest, public ::testing::WithParamInterface<BuildCase> {};

TEST_P(ConnectionCheckOfTheBuild, ComparesItWithTheUpdateChecksAnswer)
{
    ASSERT_NO_FATAL_FAILURE(runServer());
    writeManifest(GetParam().installed);
    if (GetParam().offered) {
        ASSERT_NO_FATAL_FAILURE(learnPublicBuild(GetParam().offered));
    }
    FakeRouter router(QStringLiteral("203.0.113.7"));
    ConnectionCheck &checked = check(router.rootDescriptionUrl());
    run(checked);
    EXPECT_EQ(checked.line(Item::Build).state, GetParam().state);
    EXPECT_EQ(checked.line(Item::Build).fix, GetParam().fix);
}

// In the NewerByDigits row a text comparison would put 1000 before 999 and call the installed
// build old. As numbers 1000 is larger, so the line passes and no install is offered.
INSTANTIATE_TEST_SUITE_P(Build, ConnectionCheckOfTheBuild,
                         ::testing::Values(BuildCase{"Older", "100", "200", State::Failed, Fix::InstallServer},
                                           BuildCase{"Same", "200", "200", State::Passed, Fix::None},
                                           // Compared as numbers, not as text.
                                           BuildCase{"NewerByDigits", "1000", "999", State::Passed, Fix::None},
                                           BuildCase{"NeverAsked", "200", nullptr, State::CouldNotTell, Fix::None}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(ConnectionCheckTest, AForwardUnderWayEndsAndIsRememberedWhenItsDialogHasGone)
{
    ASSERT_NO_FATAL_FAILURE(runServer());
    FakeRouter router(QStringLiteral("203.0.113.7"));
    // Made with plain new instead of check(), because releaseWhenIdle() leads to the object
    // deleting itself; a unique_ptr would delete it again.
    auto *checked = new ConnectionCheck(registry, store, firstServerId, {firewall, router.rootDescriptionUrl()});
    run(*checked);
    const QPointer<ConnectionCheck> alive(checked);
    checked->applyFix(Item::Router);
    // Called straight after applyFix(), while the forward is still under way. The object must put
    // off its end until the mapping is made and recorded.
    checked->releaseWhenIdle();
    // QPointer turns null when the object is destroyed. Waiting for that first means the two
    // expectations below look at what was done before its end, and that the router outlives it.
    EXPECT_TRUE(QTest::qWaitFor([&] { return alive.isNull(); }, 30000));
    EXPECT_TRUE(router.mappings().contains(QStringLiteral("%1/UDP").arg(gamePort)));
    EXPECT_EQ(parseRouterForwards(forwardsRecorded()).size(), 1u);
}

TEST_F(ConnectionCheckTest, TheForwardsHarbrixMadeGoWithTheServer)
{
    ASSERT_NO_FATAL_FAILURE(runServer());
    FakeRouter router(QStringLiteral("203.0.113.7"));
    ConnectionCheck &checked = check(router.rootDescriptionUrl());
    run(checked);
    ASSERT_TRUE(applyFix(checked, Item::Router));
    // Another forward of the router, made by hand, stays.
    router.addMapping(gamePort + 1, {QStringLiteral("127.0.0.1"), quint16(gamePort + 1), QStringLiteral("by hand")});
    // Works from the records alone, so the neighbouring port, which has none, must be left as it
    // is. The function is given no store, and the test looks only at the router afterwards.
    QFuture<void> removed = removeRouterForwards(parseRouterForwards(forwardsRecorded()));
    ASSERT_TRUE(QTest::qWaitFor([&] { return removed.isFinished(); }, 30000));
    EXPECT_FALSE(router.mappings().contains(QStringLiteral("%1/UDP").arg(gamePort)));
    EXPECT_TRUE(router.mappings().contains(QStringLiteral("%1/UDP").arg(gamePort + 1)));
}

// The record is kept among the server's own settings. Removing the server must remove it too, so
// that the same id reads back as an empty text.
TEST(RouterForwardsRecord, GoesWithTheServersSettings)
{
    MemoryPreferenceStore store;
    SettingsService settings(store);
    const ServerId id = settings.addServer("/srv/second");
    settings.server(id).routerForwards(routerForwardsText({{7777, QStringLiteral("http://192.168.0.1/desc.xml")}}));
    ASSERT_EQ(parseRouterForwards(settings.server(id).routerForwards()).size(), 1u);
    ASSERT_TRUE(settings.removeServer(id));
    EXPECT_TRUE(settings.server(id).routerForwards().empty());
}

// Writing and reading back must keep both the records and their order, since whole vectors are
// compared.
TEST(RouterForwardsRecord, ReadsBackWhatItWroteAndSkipsWhatIsNotARecord)
{
    const std::vector<RouterForwardRecord> records{{7777, QStringLiteral("http://192.168.0.1:5000/rootDesc.xml")},
                                                   {7778, QStringLiteral("http://192.168.0.1:5000/rootDesc.xml")}};
    EXPECT_EQ(parseRouterForwards(routerForwardsText(records)), records);
    // Three lines that must be skipped: one without a port, one with port 0 and one with 70000,
    // which is above 65535 and would turn into 4464 if it were cut to 16 bits.
    EXPECT_TRUE(parseRouterForwards("garbage\n0 http://x/\n70000 http://x/\n").empty());
}

}  // namespace
