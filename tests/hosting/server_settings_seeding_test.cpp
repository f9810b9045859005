// A server's GameUserSettings.ini written before its first start, so that
// Stop can save the world from that first run on.
#include "hosting/remote_console_switch.h"
#include "hosting/server_launch.h"
#include "ini_file/game_settings_location.h"
#include "ini_file/ini_document.h"
#include "hosting/seed_rcon_port.h"
#include "platform/native_path.h"
#include "preferences/memory_preference_store.h"
#include "preferences/settings_service.h"
#include "support/fake_child_control.h"
#include "support/loaded_preference_store.h"
#include "server/process_registry.h"
#include "server/process_run.h"
#include "server/rcon_settings.h"
#include "server/server_command_line.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

std::string installDirOf(const QTemporaryDir &folder) { return windowsPath(folder.path()).toStdString(); }

// A folder that holds an installed server: its executable, and nothing of its own settings yet.
class InstalledServer final : public QTemporaryDir {
public:
    InstalledServer()
    {
        const QString executable = nativePath(serverExecutable(installDirOf(*this)));
        QDir().mkpath(QFileInfo(executable).absolutePath());
        QFile(executable).open(QIODevice::WriteOnly);
    }
};

QString settingsFileOf(const QTemporaryDir &folder)
{
    return nativePath(serverSettingsFilePath(serverConfigFolderPath(installDirOf(folder))));
}

QByteArray readSettings(const QTemporaryDir &folder)
{
    QFile file(settingsFileOf(folder));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeSettings(const QTemporaryDir &folder, const QByteArray &text)
{
    ASSERT_TRUE(QDir().mkpath(QFileInfo(settingsFileOf(folder)).absolutePath()));
    QFile file(settingsFileOf(folder));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
}

RconSettings rconOf(const QTemporaryDir &folder)
{
    return rconSettingsOf(IniDocument::parse(readSettings(folder).toStdString()));
}

// Turns the remote console on in the server in `folder` and waits for the port it was given.
std::optional<std::uint16_t> enableIn(const QTemporaryDir &folder)
{
    std::optional<std::uint16_t> port;
    bool done = false;
    QObject context;
    enableRemoteConsoleIn(installDirOf(folder), &context, [&](std::optional<std::uint16_t> given, const QString &) {
        port = given;
        done = true;
    });
    EXPECT_TRUE(QTest::qWaitFor([&] { return done; }, 10000));
    return port;
}

TEST(ServerSettingsSeeding, AServerWithoutAFileGetsTheRemoteConsoleOnWithAStrongPasswordOfItsOwn)
{
    InstalledServer first;
    InstalledServer second;
    const std::optional<QString> said = seedMissingServerSettings(installDirOf(first), {});
    ASSERT_TRUE(seedMissingServerSettings(installDirOf(second), {}));

    const RconSettings rcon = rconOf(first);
    EXPECT_TRUE(rcon.usable()) << rcon.problem;
    EXPECT_EQ(rcon.port, std::optional<std::uint16_t>(kDefaultRconPort));
    const QString password = QString::fromStdString(rcon.adminPassword);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[A-Za-z0-9]{20,}$")).match(password).hasMatch())
        << rcon.adminPassword;
    EXPECT_NE(rcon.adminPassword, rconOf(second).adminPassword);
    // The rest is the game's own defaults, as the application's copy has them.
    EXPECT_EQ(IniDocument::parse(readSettings(first).toStdString()).valueOf("SessionSettings", "SessionName"),
              "ARK #100001");

    // The console says where the password is, never the password.
    ASSERT_TRUE(said);
    EXPECT_TRUE(said->contains(QStringLiteral("ServerAdminPassword"))) << said->toStdString();
    EXPECT_TRUE(said->contains(QStringLiteral("admin commands"))) << said->toStdString();
    EXPECT_FALSE(said->contains(password));
}

TEST(ServerSettingsSeeding, AFolderWithoutAServerGetsNoFile)
{
    QTemporaryDir empty;
    EXPECT_EQ(seedMissingServerSettings(installDirOf(empty), {}), std::nullopt);
    EXPECT_TRUE(QDir(empty.path()).isEmpty());
}

TEST(ServerSettingsSeeding, AServersOwnFileIsLeftAsItIs)
{
    InstalledServer server;
    const QByteArray own = "[ServerSettings]\nRCONEnabled=False\nServerAdminPassword=\n";
    writeSettings(server, own);
    EXPECT_EQ(seedMissingServerSettings(installDirOf(server), {}), std::nullopt);
    EXPECT_EQ(readSettings(server), own);
}

TEST(ServerSettingsSeeding, SaysWhyTheFileCouldNotBeWritten)
{
    InstalledServer server;
    // A file stands where the configuration folder belongs.
    const QString folder = QFileInfo(settingsFileOf(server)).absolutePath();
    ASSERT_TRUE(QDir().mkpath(QFileInfo(folder).absolutePath()));
    QFile blocker(folder);
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const std::optional<QString> said = seedMissingServerSettings(installDirOf(server), {});
    ASSERT_TRUE(said);
    EXPECT_TRUE(said->contains(QStringLiteral("could not be written"))) << said->toStdString();
}

// Two servers of one host cannot share the remote console's port: the second
// one's stop would send its password to the first.
TEST(ServerSettingsSeeding, TheRemoteConsoleAvoidsThePortsTheHostsOtherServersTake)
{
    InstalledServer island;
    InstalledServer ragnarok;
    InstalledServer center;
    writeSettings(island, "[ServerSettings]\nRCONEnabled=True\nRCONPort=27020\nServerAdminPassword=pw\n");
    MemoryPreferenceStore store;
    SettingsService settings(store);
    settings.server(firstServerId).appInstallDir(installDirOf(island));
    const ServerId second = settings.addServer(installDirOf(ragnarok));
    // The third server's game port is the next one up.
    settings.server(settings.addServer(installDirOf(center))).gamePort(27021);

    ASSERT_TRUE(seedMissingServerSettings(installDirOf(ragnarok), hostPortsBesides(settings, second)));
    EXPECT_EQ(rconOf(ragnarok).port, std::optional<std::uint16_t>(27022));
}

// What the host set stays as it was, down to the last value; only the remote
// console's keys change, and an admin password already there is kept.
TEST(RemoteConsoleSwitch, TurnsTheRemoteConsoleOnAndKeepsEveryOtherValueAsItWas)
{
    struct Case {
        const char *name;
        QByteArray serverSettings;
        std::optional<std::string> keptPassword;
    };
    const Case cases[] = {
        {"WithoutPassword", "RCONEnabled=False\nServerAdminPassword=\n", std::nullopt},
        {"WithPassword", "RCONEnabled=False\nServerAdminPassword=Mine 123!\n", "Mine 123!"},
    };
    for (const Case &testCase : cases) {
        QTemporaryDir server;
        const QByteArray before = "[/Script/ShooterGame.ShooterGameUserSettings]\nLastJoinedSessionPerCategory=\" \"\n"
                                  "LastJoinedSessionPerCategory=Island\n[ServerSettings]\n" +
                                  testCase.serverSettings +
                                  "XPMultiplier=2.500000\nActiveMods=928102,731604\n[SessionSettings]\n"
                                  "SessionName=ティラノの島\n[/Script/Engine.GameSession]\nMaxPlayers=10\n";
        writeSettings(server, before);
        std::optional<std::uint16_t> port;
        QString failure;
        bool done = false;
        QObject context;
        enableRemoteConsoleIn(installDirOf(server), &context,
                              [&](std::optional<std::uint16_t> given, const QString &why) {
                                  port = given;
                                  failure = why;
                                  done = true;
                              });
        ASSERT_TRUE(QTest::qWaitFor([&] { return done; }, 10000)) << testCase.name;
        ASSERT_EQ(port, std::optional<std::uint16_t>(kDefaultRconPort)) << failure.toStdString();

        const IniDocument original = IniDocument::parse(before.toStdString());
        const IniDocument written = IniDocument::parse(readSettings(server).toStdString());
        const RconSettings rcon = rconSettingsOf(written);
        EXPECT_TRUE(rcon.usable()) << testCase.name << ": " << rcon.problem;
        if (testCase.keptPassword)
            EXPECT_EQ(rcon.adminPassword, *testCase.keptPassword);
        else
            EXPECT_TRUE(QRegularExpression(QStringLiteral("^[A-Za-z0-9]{20,}$"))
                            .match(QString::fromStdString(rcon.adminPassword))
                            .hasMatch())
                << rcon.adminPassword;
        // The client's own sections move behind the others, as every save of the file does.
        std::vector<std::string> sections = written.sectionNames();
        std::vector<std::string> originalSections = original.sectionNames();
        std::sort(sections.begin(), sections.end());
        std::sort(originalSections.begin(), originalSections.end());
        EXPECT_EQ(sections, originalSections) << testCase.name;
        for (const std::string &section : original.sectionNames()) {
            IniDocument::Entries expected = *original.entriesOf(section);
            IniDocument::Entries actual = *written.entriesOf(section);
            const auto remoteConsoleKey = [](const auto &entry) {
                return entry.first == "RCONEnabled" || entry.first == "RCONPort" ||
                       entry.first == "ServerAdminPassword";
            };
            std::erase_if(expected, remoteConsoleKey);
            std::erase_if(actual, remoteConsoleKey);
            EXPECT_EQ(actual, expected) << testCase.name << ": " << section;
        }
    }
}

// As for a new file: a port newly given is not one that another server of the host has.
TEST(RemoteConsoleSwitch, GivesAPortThatTheHostsOtherServersDoNotTake)
{
    QTemporaryDir island;
    QTemporaryDir ragnarok;
    writeSettings(island, "[ServerSettings]\nRCONEnabled=True\nRCONPort=27020\nServerAdminPassword=pw\n");
    writeSettings(ragnarok, "[ServerSettings]\nRCONEnabled=False\n");
    SettingsService settings(loadedPreferenceStore());
    const std::string firstInstallDir = settings.server(firstServerId).appInstallDir();
    settings.server(firstServerId).appInstallDir(installDirOf(island));
    const ServerId second = settings.addServer(installDirOf(ragnarok));

    EXPECT_EQ(enableIn(ragnarok), std::optional<std::uint16_t>(27021));
    EXPECT_EQ(rconOf(ragnarok).port, std::optional<std::uint16_t>(27021));
    settings.removeServer(second);
    settings.server(firstServerId).appInstallDir(firstInstallDir);
}

// The file is read off the UI thread: an owner gone by the answer (Harbrix
// quitting while the run lives on a moment longer) is told nothing.
TEST(RemoteConsoleOffer, IsNotMadeToAnOwnerThatHasGone)
{
    using namespace std::chrono_literals;
    FakeChild child;
    child.setWaitAfterOutput(30s);
    const QString executable = child.directory() + QStringLiteral("/bin/child");
    FakeChild::installAt(executable);
    InstalledServer server;
    ProcessRun run({executable.toStdString(), {}});
    run.start();
    ASSERT_TRUE(QTest::qWaitFor([&run] { return run.isRunning(); }, 10000));

    auto registry = std::make_unique<ProcessRegistry>();
    offerRemoteConsoleUnlessUsable(registry->owner(installDirOf(server)), run);
    registry.reset();
    ASSERT_TRUE(QThreadPool::globalInstance()->waitForDone(10000));
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    EXPECT_TRUE(run.isRunning());
}

}  // namespace
