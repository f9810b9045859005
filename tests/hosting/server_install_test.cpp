// The install of a server on its own, without a screen: from the values the
// host confirmed to its one end, against a local HTTPS server, real archives
// and the fake SteamCMD.
#include "hosting/server_install.h"
#include "platform/native_path.h"
#include "preferences/preference_keys.h"
#include "preferences/preference_store.h"
#include "preferences/settings_service.h"
#include "server/process_registry.h"
#include "server/process_run.h"
#include "server/server_owner.h"
#include "server/steamcmd_command_line.h"
#include "support/eventually.h"
#include "support/fake_child_control.h"
#include "support/loaded_preference_store.h"
#include "support/https_server.h"
#include "support/zip_builder.h"

#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

using namespace std::chrono_literals;

namespace {

// Only the host of the download is replaced through the preferences, so the local server must
// offer the archive under the path the install asks for.
const QByteArray kArchivePath = "/client/installer/steamcmd.zip";
const QString kSteamCmdOutput = QStringLiteral("Success! App '2430930' fully installed.");

// The expected command line in its exact order, with the login before the install directory and
// the update. Empty password and code stay in the list as empty arguments, so a value slipping in
// from elsewhere shows up.
QStringList accountArguments(const QString &loginId, const QString &password, const QString &code,
                             const QString &installDir)
{
    return {"+login",   loginId,       password,  code,       "+force_install_dir",
            installDir, "+app_update", "2430930", "validate", "+quit"};
}

// Runs a ServerInstall against a local HTTPS server and a fake SteamCMD. `store` is a reference to
// a store that outlives the fixture, so the constructor sets the values the tests depend on and
// the destructor clears the install directory. `install` comes after `registry` because it is
// built with it and must be destroyed before it.
class ServerInstallTest : public ::testing::Test {
public:
    ServerInstallTest() : store(loadedPreferenceStore()), install(registry)
    {
        SettingsService settings(store);
        // Starting with anonymous access on, no login id and no directory lets tests tell whether
        // an install stored the confirmed values or left the settings alone.
        settings.useAnonymousAccess(true);
        settings.commandPath(commandPath());
        settings.server(firstServerId).appInstallDir("");
        settings.loginId("");
        store.setText(preference_keys::downloadHost.name, server.host().toStdString());
        steamCmd.setOutput(kSteamCmdOutput.toUtf8() + "\r\n");
        InstallOptions options;
        // Accepts whatever file it is given, so that the archive put together by the test can be
        // installed.
        options.checkSignature = [](const QString &) { return Result<Done>(Done{}); };
        options.downloadStallTimeout = 2s;
        options.downloadTimeLimit = 60s;
        install.setOptions(options);
        QObject::connect(&install, &ServerInstall::lineAdded, &install,
                         [this](const QString &line) { lines.append(line); });
        // Collects the ends in a list instead of keeping the last one, so that a second end for
        // the same install would be noticed.
        QObject::connect(&install, &ServerInstall::finished, &install,
                         [this](const InstallEnd &end) { ends.push_back(end); });
    }

    // A test may leave a SteamCMD that would wait for a minute. Running processes are ended by
    // force and waited for here, while the registry that tracks them still exists.
    ~ServerInstallTest() override
    {
        for (const ProcessRegistry::Entry &entry : registry.entries()) {
            if (entry.run && entry.running)
                entry.run->endByForce();
        }
        EXPECT_TRUE(QTest::qWaitFor([this] { return !registry.hasRunning(); }, 10000));
        SettingsService(store).server(firstServerId).appInstallDir("");
    }

    std::string commandPath() const { return disk.filePath(QStringLiteral("steamcmd")).toStdString(); }
    std::string installDir() const { return disk.filePath(QStringLiteral("server")).toStdString(); }
    // Puts the fake child where the install expects SteamCMD, so the install has nothing to
    // download and goes on to run it.
    void installSteamCmd() const
    {
        FakeChild::installAt(nativePath(steamCmdExecutable(steamCmdDirectory(commandPath()))));
    }

    InstallDialogValues account(const std::string &password, const std::string &code) const
    {
        return {installDir(), "gaben", password, code, false};
    }

    void start(const InstallDialogValues &values) { install.start(store, firstServerId, commandPath(), values); }

    ::testing::AssertionResult endsWithin(std::size_t count, std::chrono::milliseconds bound = 20s)
    {
        return eventuallyEquals([this] { return ends.size(); }, count, bound);
    }

    PreferenceStore &store;
    QTemporaryDir disk;
    HttpsServer server;
    FakeChild steamCmd;
    ProcessRegistry registry;
    ServerInstall install;
    QStringList lines;
    std::vector<InstallEnd> ends;
};

// SteamCMD is not there beforehand, so the install has to fetch and unpack it before it can run
// it.
TEST_F(ServerInstallTest, FetchesSteamCmdInstallsTheServerAndEndsOnce)
{
    server.serve(kArchivePath, HttpResponse::ok(makeZip(steamCmdPackage())));
    start(account("p@ss word", "K3Y"));
    // start() returns with the work under way; the end comes later through the event loop.
    EXPECT_TRUE(install.isRunning());
    ASSERT_TRUE(endsWithin(1));

    EXPECT_TRUE(ends.front());
    EXPECT_EQ(textOf(ends.front()), QStringLiteral("exit code 0"));
    EXPECT_FALSE(install.isRunning());
    const QString dir = QString::fromStdString(installDir());
    // The whole list is compared, which fixes the order of the lines and also shows that neither
    // password nor code is written among them.
    EXPECT_EQ(lines, (QStringList{"Install steamcmd.",
                                  "Directory created: " + QString::fromStdString(steamCmdDirectory(commandPath())),
                                  "Install application.", "Application Directory: " + dir, "app id: 2430930"}));
    EXPECT_EQ(steamCmd.arguments(), accountArguments("gaben", "p@ss word", "K3Y", dir));
    ASSERT_EQ(registry.entries().size(), 1);
    EXPECT_EQ(registry.entries().front().kind, ProcessRegistry::Kind::SteamCmd);
    EXPECT_EQ(registry.entries().front().installDir, installDir());
    // The confirmed values are stored as typed, the code never.
    const SettingsService settings(store);
    EXPECT_EQ(settings.server(firstServerId).appInstallDir(), installDir());
    EXPECT_FALSE(settings.useAnonymousAccess());
    EXPECT_EQ(settings.loginId(), "gaben");
    // Polled rather than read once, as the password may become readable later than the end is
    // reported.
    EXPECT_TRUE(eventuallyEquals([&settings] { return settings.password(); }, std::string("p@ss word")));
}

// The password and the two-factor code serve one install: a second one runs
// with what the host confirms for it, never with the first one's.
TEST_F(ServerInstallTest, ASecondInstallUsesOnlyTheLoginConfirmedForIt)
{
    installSteamCmd();
    start(account("p@ss word", "K3Y"));
    ASSERT_TRUE(endsWithin(1));
    const QString dir = QString::fromStdString(installDir());
    ASSERT_EQ(steamCmd.arguments(), accountArguments("gaben", "p@ss word", "K3Y", dir));

    // The host confirms an empty password and code this time. The arguments must then hold empty
    // strings in those two places, not the values of the first install.
    start(account("", ""));
    ASSERT_TRUE(endsWithin(2));
    EXPECT_TRUE(ends.back()) << textOf(ends.back()).toStdString();
    EXPECT_EQ(steamCmd.arguments(), accountArguments("gaben", "", "", dir));
}

// A row brings its own steps: `arrange` runs before the start, and `reached` is polled until the
// moment to cancel.
struct CancelCase {
    const char *name;
    // Sets up the install so that it stays at the step to cancel once started.
    std::function<void(ServerInstallTest &)> arrange;
    // Whether the install has reached that step.
    std::function<bool(ServerInstallTest &)> reached;
    QString lastLine;
};

// Lets GoogleTest print the row's name in place of its raw bytes. It is found through the
// namespace of CancelCase, so it has to stay in the same one.
void PrintTo(const CancelCase &row, std::ostream *out) { *out << row.name; }

class ServerInstallCancel : public ServerInstallTest, public ::testing::WithParamInterface<CancelCase> {};

TEST_P(ServerInstallCancel, EndsOnceAsCancelled)
{
    GetParam().arrange(*this);
    start(account("p@ss word", "K3Y"));
    ASSERT_TRUE(QTest::qWaitFor([this] { return GetParam().reached(*this); }, 10000));
    // Shows that the install had not ended by itself, so the end that follows comes from cancel().
    ASSERT_TRUE(ends.empty());

    install.cancel();
    // Cancelling twice in a row must still give a single end.
    install.cancel();
    ASSERT_TRUE(endsWithin(1));
    ASSERT_FALSE(ends.front());
    EXPECT_EQ(ends.front().failure().kind, InstallFailure::Cancelled);
    EXPECT_EQ(lines.last(), GetParam().lastLine);
    // Whatever still comes from the cancelled steps (SteamCMD's end, a late
    // cancel) ends nothing a second time.
    ASSERT_TRUE(QTest::qWaitFor([this] { return !registry.hasRunning(); }, 20000));
    // By now no process runs. A cancel after the end must do nothing, and processEvents() gives
    // signals still in the queue their chance before the count is checked again.
    install.cancel();
    QCoreApplication::processEvents();
    EXPECT_EQ(ends.size(), 1u);
    EXPECT_FALSE(install.isRunning());
}

// The first row waits until the server has received a request that it leaves unanswered; it must
// be cancelled before the stall limit of 2 seconds ends the install in another way. The second
// waits until the fake SteamCMD is registered as running and has really run.
INSTANTIATE_TEST_SUITE_P(
    Steps, ServerInstallCancel,
    ::testing::Values(
        CancelCase{"DuringTheDownload",
                   [](ServerInstallTest &test) { test.server.serve(kArchivePath, HttpResponse::stalled()); },
                   [](ServerInstallTest &test) { return !test.server.requests().isEmpty(); },
                   "Installation cancelled: the download of steamcmd.zip was stopped and nothing of it was kept."},
        CancelCase{"WhileSteamCmdRuns",
                   [](ServerInstallTest &test) {
                       test.installSteamCmd();
                       // Longer than the 20 seconds the test allows for the processes to end, so
                       // it passes only if the cancel really stops SteamCMD.
                       test.steamCmd.setWaitAfterOutput(60s);
                   },
                   [](ServerInstallTest &test) { return test.registry.isSteamCmdRunning() && test.steamCmd.hasRun(); },
                   "Installation cancelled: the server's files may be incomplete, so run Install Server again to "
                   "validate them."}),
    [](const auto &info) { return std::string(info.param.name); });

// `arrange` returns a handle of unknown type whose destruction undoes the state, which lets rows
// with quite different clean-up share one signature.
struct RefusalCase {
    const char *name;
    // Puts the install directory in a state that refuses an install, for as long as what it returns lives.
    std::function<std::shared_ptr<void>(ServerInstallTest &)> arrange;
    WorkflowRefusal::Kind kind;
    QString reasonPart;
};

void PrintTo(const RefusalCase &row, std::ostream *out) { *out << row.name; }

class ServerInstallRefusal : public ServerInstallTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(ServerInstallRefusal, EndsRefusedAtOnceAndChangesNothing)
{
    installSteamCmd();
    // Must be kept in a variable: if the result were dropped, the refusing state would end before
    // the install is tried.
    const std::shared_ptr<void> state = GetParam().arrange(*this);
    const SettingsService settings(store);
    // Asked for ahead of start(), because both must agree: the end further down is expected to
    // carry this very reason.
    const std::optional<WorkflowRefusal> refusal =
        install.refusal(settings, firstServerId, commandPath(), installDir());
    ASSERT_TRUE(refusal);
    EXPECT_EQ(refusal->kind, GetParam().kind);

    start(account("p@ss word", "K3Y"));
    // Checked without waiting, since a refusal is reported from within start() itself.
    ASSERT_EQ(ends.size(), 1u);
    ASSERT_FALSE(ends.front());
    EXPECT_EQ(ends.front().failure().kind, InstallFailure::Refused);
    EXPECT_EQ(textOf(ends.front()), refusal->reason);
    EXPECT_TRUE(textOf(ends.front()).contains(GetParam().reasonPart)) << textOf(ends.front()).toStdString();
    EXPECT_FALSE(install.isRunning());
    EXPECT_TRUE(lines.isEmpty());
    // The values from the constructor must still be there: a refused install stores neither the
    // directory nor the login that was confirmed.
    EXPECT_EQ(settings.server(firstServerId).appInstallDir(), "");
    EXPECT_TRUE(settings.useAnonymousAccess());
    QCoreApplication::processEvents();
    EXPECT_EQ(ends.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    States, ServerInstallRefusal,
    ::testing::Values(RefusalCase{"WhileItsWorldIsRestored",
                                  [](ServerInstallTest &test) -> std::shared_ptr<void> {
                                      // The hold lives inside the shared Result, so the world
                                      // counts as being restored until the test lets go of it.
                                      auto reservation = std::make_shared<Result<std::unique_ptr<WorldHold>>>(
                                          test.registry.beginRestore(test.installDir()));
                                      EXPECT_TRUE(*reservation);
                                      return reservation;
                                  },
                                  WorkflowRefusal::Kind::WorldBusy, "is being restored"},
                      RefusalCase{"IntoAnotherServersDirectory",
                                  [](ServerInstallTest &test) {
                                      const ServerId other = SettingsService(test.store).addServer(test.installDir());
                                      // A shared_ptr runs its deleter even for a null pointer.
                                      // That removes the extra server when the test ends, so it
                                      // does not stay behind in the shared store.
                                      return std::shared_ptr<void>(nullptr, [&test, other](void *) {
                                          SettingsService(test.store).removeServer(other);
                                      });
                                  },
                                  WorkflowRefusal::Kind::DirectoryTaken, "is installed in this directory already"},
                      RefusalCase{"WhileSteamCmdRunsForAnotherServer",
                                  [](ServerInstallTest &test) -> std::shared_ptr<void> {
                                      // Keeps the other SteamCMD running for as long as the
                                      // refusal is being tested.
                                      test.steamCmd.setWaitAfterOutput(60s);
                                      auto *run = new ProcessRun(CommandLine{HARBRIX_FAKE_CHILD, {}});
                                      // The run deletes itself once its process has ended, which
                                      // the fixture's destructor brings about by force. There is
                                      // nothing left to release, so this row returns an empty
                                      // handle.
                                      QObject::connect(run, &ProcessRun::ended, run, &QObject::deleteLater);
                                      run->start();
                                      // Registered for a directory other than the one being
                                      // installed, which shows that a running SteamCMD blocks the
                                      // install wherever it is working.
                                      test.registry.add(run, ProcessRegistry::Kind::SteamCmd,
                                                        test.disk.filePath(QStringLiteral("elsewhere")).toStdString());
                                      return {};
                                  },
                                  WorkflowRefusal::Kind::SteamCmdBusy,
                                  "SteamCMD is installing or updating a server now"}),
    [](const auto &info) { return std::string(info.param.name); });

}  // namespace
