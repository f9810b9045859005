// The ports of the host's other servers, read from the store and from each
// server's own GameUserSettings.ini.
#include "hosting/server_ports_reading.h"
#include "platform/native_path.h"
#include "preferences/memory_preference_store.h"
#include "preferences/settings_service.h"

#include <QDir>
#include <QFile>
#include <QObject>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace {

// The game's settings of a server installed in `folder`, with its remote console as `serverSettings` say.
void writeGameUserSettings(const QTemporaryDir &folder, const QByteArray &serverSettings)
{
    const QString config = folder.filePath(QStringLiteral("ShooterGame/Saved/Config/WindowsServer"));
    ASSERT_TRUE(QDir().mkpath(config));
    QFile file(config + QStringLiteral("/GameUserSettings.ini"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The caller's text must end in a newline, or the password line would run on behind its last
    // value. QFile writes out what it still buffers when it is destroyed at the end of this
    // function, so the file is complete before a test reads it.
    file.write("[ServerSettings]\n" + serverSettings + "ServerAdminPassword=pw\n");
}

std::string installDirOf(const QTemporaryDir &folder) { return windowsPath(folder.path()).toStdString(); }

// Sets up three servers with a folder each: the first on game port 7779 with console port 27020,
// Ragnarok with no game port stored and console port 27030, and Center on 7781 with its console
// off. The tests leave one server out of the reading and compare the rest.
class ServerPortsReading : public ::testing::Test {
protected:
    void SetUp() override
    {
        writeGameUserSettings(folders[0], "RCONEnabled=True\nRCONPort=27020\n");
        writeGameUserSettings(folders[1], "RCONEnabled=True\nRCONPort=27030\n");
        writeGameUserSettings(folders[2], "RCONEnabled=False\nRCONPort=27040\n");
        settings.server(firstServerId).appInstallDir(installDirOf(folders[0]));
        settings.server(firstServerId).gamePort(7779);
        ragnarok = settings.addServer(installDirOf(folders[1]));
        settings.server(ragnarok).name("Ragnarok");
        center = settings.addServer(installDirOf(folders[2]));
        settings.server(center).name("Center");
        settings.server(center).gamePort(7781);
    }

    // What the reading gives, once it has given it.
    std::optional<std::vector<ServerPorts>> readExcept(ServerId except)
    {
        // Stays empty unless the callback runs, which lets a test tell no answer from an answer
        // with an empty list.
        std::optional<std::vector<ServerPorts>> read;
        int answers = 0;
        QObject context;
        // The callback writes to this function's locals by reference, so it must not run after the
        // return. The wait below processes events for up to five seconds, so the answer may come
        // during the call or later.
        readOtherServerPorts(settings, except, &context, [&](std::vector<ServerPorts> ports) {
            read = std::move(ports);
            ++answers;
        });
        EXPECT_TRUE(QTest::qWaitFor([&] { return answers > 0; }, 5000));
        // Only once, however many files were read.
        QCoreApplication::processEvents();
        EXPECT_EQ(answers, 1);
        return read;
    }

    static void expectPorts(const std::vector<ServerPorts> &read, const std::vector<ServerPorts> &expected)
    {
        // Stops this helper before the loop, so a shorter expected list is not read past its end.
        // The comparison goes by position, so the order counts too.
        ASSERT_EQ(read.size(), expected.size());
        for (std::size_t i = 0; i < read.size(); ++i) {
            EXPECT_EQ(read[i].name, expected[i].name);
            EXPECT_EQ(read[i].gamePort, expected[i].gamePort) << read[i].name;
            EXPECT_EQ(read[i].rconPort, expected[i].rconPort) << read[i].name;
        }
    }

    std::array<QTemporaryDir, 3> folders;
    MemoryPreferenceStore store;
    // Built on store, so store has to stay declared above it: members are constructed in order of
    // declaration and destroyed in reverse.
    SettingsService settings{store};
    ServerId ragnarok = 0;
    ServerId center = 0;
};

TEST_F(ServerPortsReading, GivesEveryOtherServersNameGamePortAndRemoteConsolePort)
{
    const std::optional<std::vector<ServerPorts>> exceptFirst = readExcept(firstServerId);
    ASSERT_TRUE(exceptFirst);
    // A remote console that is off uses no port.
    expectPorts(*exceptFirst, {{"Ragnarok", 7777, 27030}, {"Center", 7781, std::nullopt}});

    const std::optional<std::vector<ServerPorts>> exceptRagnarok = readExcept(ragnarok);
    ASSERT_TRUE(exceptRagnarok);
    // Server 1 is the name given for the first server, for which SetUp stores none.
    expectPorts(*exceptRagnarok, {{"Server 1", 7779, 27020}, {"Center", 7781, std::nullopt}});
}

TEST_F(ServerPortsReading, GivesNoneWhenThereIsNoOtherServer)
{
    settings.removeServer(ragnarok);
    settings.removeServer(center);
    const std::optional<std::vector<ServerPorts>> read = readExcept(firstServerId);
    ASSERT_TRUE(read);
    EXPECT_TRUE(read->empty());
}

}  // namespace
