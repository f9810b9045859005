// The start of a server on its own, without a screen: the fake server's
// executable below a temporary install directory, the registry that follows
// its run, and the console its output goes into.
#include "console/console_channel.h"
#include "ini_file/game_settings_location.h"
#include "ini_file/ini_document.h"
#include "hosting/server_start.h"
#include "platform/native_path.h"
#include "preferences/preference_store.h"
#include "preferences/settings_service.h"
#include "server/process_registry.h"
#include "server/process_run.h"
#include "server/rcon_settings.h"
#include "server/server_owner.h"
#include "support/eventually.h"
#include "support/fake_child_control.h"
#include "support/loaded_preference_store.h"

#include <QFile>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace std::chrono_literals;

namespace {

// The result of a start in plain values, so that a test can read it after the signal has passed:
// `why` is empty on success and holds the failure's reason otherwise.
struct End {
    bool ok;
    QString why;
};

// The order of the members matters: `installDir` is built from `child`, and `start` takes the
// registry and the console by reference, so those are constructed before it and destroyed after
// it.
class ServerStartTest : public ::testing::Test {
public:
    ServerStartTest() : settings(loadedPreferenceStore()), start(registry, &console)
    {
        // As the host left them: other tests change them in the process's store.
        settings.server(firstServerId).noBattlEye(false);
        // Without a stored value the player limit falls back to its default, the 32 that the tests
        // expect in the run's row and in the arguments.
        loadedPreferenceStore().remove("maxPlayers");
        FakeChild::installAt(QString::fromStdString(installDir) +
                             QStringLiteral("/ShooterGame/Binaries/Win64/ArkAscendedServer.exe"));
        // `lines`, `printed` and `ends` collect what the signals bring, in order of arrival. With
        // the sender as context, a connection ends together with its sender.
        QObject::connect(&start, &ServerStart::lineAdded, &start, [this](const QString &line) { lines.append(line); });
        QObject::connect(&start, &ServerStart::finished, &start, [this](const ServerStart::End &end) {
            ends.push_back({bool(end), end ? QString() : end.failure().reason});
        });
        QObject::connect(&console, &ConsoleChannel::chunkArrived, &console,
                         [this](const QByteArray &chunk) { printed += chunk; });
    }

    // Ends what a test left running and waits for it, so that no process outlives the registry
    // that follows it or the folder it runs in.
    ~ServerStartTest() override
    {
        for (const ProcessRegistry::Entry &entry : registry.entries()) {
            if (entry.run && entry.running)
                entry.run->endByForce();
        }
        // Waiting in `qWaitFor` turns the event loop, which the registry needs to learn that a
        // process has ended; a plain sleep would not do that.
        EXPECT_TRUE(QTest::qWaitFor([this] { return !registry.hasRunning(); }, 10000));
    }

    void startServer() { start.start({installDir, "", {}}, &settings, firstServerId); }

    FakeChild child;
    const std::string installDir = (child.directory() + QStringLiteral("/server")).toStdString();
    SettingsService settings;
    ProcessRegistry registry;
    ConsoleChannel console;
    ServerStart start;
    QStringList lines;
    QByteArray printed;
    std::vector<End> ends;
};

TEST_F(ServerStartTest, StartsTheServerAndListsItsRun)
{
    child.setOutput("Server started\r\n");
    // The child lives on for 200 ms after its output, so the checks on the running entry come
    // before its end.
    child.setWaitAfterOutput(200ms);
    startServer();

    // An assertion that stops the test, because `front()` on an empty list is undefined.
    ASSERT_EQ(registry.entries().size(), 1);
    const ProcessRegistry::Entry &entry = registry.entries().front();
    EXPECT_EQ(entry.kind, ProcessRegistry::Kind::Server);
    EXPECT_EQ(entry.installDir, installDir);
    // Both values follow from the fixture's constructor: 32 players because `maxPlayers` was
    // removed, BattlEye on because `noBattlEye` was set to false.
    EXPECT_EQ(entry.startedWith, QStringLiteral("TheIsland_WP, 32 players, BattlEye on"));
    EXPECT_EQ(registry.serverRunningIn(installDir), entry.run.data());
    EXPECT_EQ(lines, (QStringList{"Run Server.", "Application Directory: " + QString::fromStdString(installDir),
                                  "app id: 2430930"}));
    // Its first GameUserSettings.ini has the remote console on, as the run's row says.
    QFile written(nativePath(serverSettingsFilePath(serverConfigFolderPath(installDir))));
    // Nothing has waited since `startServer()`, so this also shows that the settings file is
    // written before the start returns.
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const RconSettings rcon = rconSettingsOf(IniDocument::parse(written.readAll().toStdString()));
    EXPECT_TRUE(rcon.usable()) << rcon.problem;
    EXPECT_TRUE(ends.empty());

    ASSERT_TRUE(eventuallyEquals([this] { return ends.size(); }, std::size_t(1), 10s));
    EXPECT_TRUE(ends.front().ok);
    // Map and options travel as one argument, joined by question marks, not as several.
    EXPECT_EQ(child.arguments(), (QStringList{"TheIsland_WP?listen?MaxPlayers=32"}));
    // A pipe's last output may come after the process's end is known (on Windows, the job's end).
    EXPECT_TRUE(eventuallyEquals([this] { return printed.contains("Server started"); }, true, 10s))
        << printed.toStdString();
    // An ended run stays in the list and is merely marked as no longer running.
    EXPECT_FALSE(registry.entries().front().running);
}

TEST_F(ServerStartTest, AServerThatCannotStartEndsWithItsErrorOnce)
{
    // Just the executable goes and its folder stays, so the start is not refused beforehand but
    // fails when the process is to be launched.
    QFile::remove(QString::fromStdString(installDir) +
                  QStringLiteral("/ShooterGame/Binaries/Win64/ArkAscendedServer.exe"));
    startServer();

    ASSERT_TRUE(eventuallyEquals([this] { return ends.size(); }, std::size_t(1), 10s));
    EXPECT_FALSE(ends.front().ok);
    EXPECT_TRUE(ends.front().why.contains(QStringLiteral("ArkAscendedServer.exe"))) << ends.front().why.toStdString();
    // The reason reaches the user twice: in the end's failure and, after "Error: ", as the last
    // line.
    EXPECT_EQ(lines.last(), QStringLiteral("Error: ") + ends.front().why);
    // Delivers what is still queued, so that a second `finished` would be counted below.
    QCoreApplication::processEvents();
    EXPECT_EQ(ends.size(), 1u);
}

// One state in which a start is refused. `reasonPart` is a piece of the reason and not the whole,
// because a reason may hold text that changes from run to run, such as the time after "since".
struct RefusalCase {
    const char *name;
    // Puts the install directory in a state that refuses a start, for as long as what it returns lives.
    std::function<std::shared_ptr<void>(ServerStartTest &)> arrange;
    WorkflowRefusal::Kind kind;
    QString reasonPart;
};

// Lets GoogleTest name the case in its messages instead of printing the struct's bytes.
void PrintTo(const RefusalCase &row, std::ostream *out) { *out << row.name; }

class ServerStartRefusal : public ServerStartTest, public ::testing::WithParamInterface<RefusalCase> {};

// Asks `refusal()` first and then starts for real: both have to give the same reason, so a caller
// may rely on the question alone to explain a start that would fail.
TEST_P(ServerStartRefusal, EndsRefusedAtOnceAndStartsNothing)
{
    // Has to live to the end of the test; letting go of a restore's reservation earlier would end
    // the state under test.
    const std::shared_ptr<void> state = GetParam().arrange(*this);
    // Counted after `arrange`, because the case with a running server has added an entry of its
    // own by then: the count stays 0 in one case and 1 in the other.
    const qsizetype runsBefore = registry.entries().size();
    const std::optional<WorkflowRefusal> refusal = start.refusal(installDir);
    ASSERT_TRUE(refusal);
    EXPECT_EQ(refusal->kind, GetParam().kind);

    startServer();
    // There is no waiting here: a refusal has to be reported before `start()` returns.
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_FALSE(ends.front().ok);
    EXPECT_EQ(ends.front().why, refusal->reason);
    EXPECT_TRUE(ends.front().why.contains(GetParam().reasonPart)) << ends.front().why.toStdString();
    EXPECT_TRUE(lines.isEmpty());
    EXPECT_EQ(registry.entries().size(), runsBefore);
    QCoreApplication::processEvents();
    EXPECT_EQ(ends.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(States, ServerStartRefusal,
                         ::testing::Values(RefusalCase{"WhileItsWorldIsRestored",
                                                       [](ServerStartTest &test) -> std::shared_ptr<void> {
                                                           // The whole result is put on the heap because it
                                                           // owns the hold. A `shared_ptr<void>` made from it
                                                           // still destroys it as its real type, which releases
                                                           // the hold.
                                                           auto reservation =
                                                               std::make_shared<Result<std::unique_ptr<WorldHold>>>(
                                                                   test.registry.beginRestore(test.installDir));
                                                           EXPECT_TRUE(*reservation);
                                                           return reservation;
                                                       },
                                                       WorkflowRefusal::Kind::WorldBusy, "is being restored"},
                                           RefusalCase{"WhileItsServerRuns",
                                                       [](ServerStartTest &test) -> std::shared_ptr<void> {
                                                           // Far longer than the test takes, so the first run
                                                           // is still going at the second start and adds no end
                                                           // of its own to `ends`. The fixture's destructor
                                                           // ends it by force.
                                                           test.child.setWaitAfterOutput(60s);
                                                           test.startServer();
                                                           EXPECT_TRUE(test.registry.runningServerIn(test.installDir));
                                                           // Drops the lines of the first, successful start, so
                                                           // that the test can expect none from the refused
                                                           // one.
                                                           test.lines.clear();
                                                           // Nothing needs holding here, since the registry's
                                                           // running entry is the state.
                                                           return {};
                                                       },
                                                       WorkflowRefusal::Kind::ServerRunning, "is running (since "}),
                         [](const auto &info) { return std::string(info.param.name); });

}  // namespace
