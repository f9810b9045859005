// Following a running install and cancelling it: SteamCMD's lines as it prints
// them, the bar that says where it stands and what to do at its end, the other
// servers' actions while it runs, a cancelled download, and a SteamCMD that is
// asked to quit or ended.
#include "server/steamcmd_command_line.h"
#include "platform/native_path.h"
#include "preferences/preference_keys.h"
#include "preferences/preference_store.h"
#include "preferences/settings_service.h"
#include "server/process_registry.h"
#include "support/eventually.h"
#include "support/exit_words.h"
#include "support/home_page_driver.h"
#include "support/install_fixture.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QProgressBar>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

const QString kAskedToQuit = QStringLiteral("Cancelling the installation: SteamCMD was asked to quit.");
const QString kMayNeedValidating = QStringLiteral(
    "Installation cancelled: the server's files may be incomplete, so run Install Server again to validate them.");

class InstallProgressTest : public InstallFixture {
protected:
    // SteamCMD is there already, prints its progress without flushing, and then works for a minute.
    void startLongSteamCmd(const QByteArray &output)
    {
        FakeChild::installAt(nativePath(steamCmdExecutable(steamCmdDirectory())));
        steamCmd.setOutput(output);
        steamCmd.setWaitAfterOutput(60s);
        confirmInstall();
    }

    void cancel()
    {
        QAbstractButton *button = buttonLabelled(home.get(), QStringLiteral("Cancel Install"));
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->isVisible());
        button->click();
    }

    QString steamCmdOutcome() const
    {
        const QList<ProcessRegistry::Entry> &runs = home->processes().entries();
        return runs.isEmpty() ? QString() : runs.back().outcome;
    }

    QStringList entriesAfter(const QString &entry) const
    {
        const QStringList all = entries();
        return all.mid(all.indexOf(entry) + 1);
    }

    bool waitUntilIdle()
    {
        return QTest::qWaitFor([this] { return !home->isBusy(); }, 20000);
    }

    // SteamCMD's archive comes slowly, half a minute in all, far longer than a test waits.
    void serveSlowSteamCmdDownload()
    {
        InstallOptions options;
        options.downloadProgressInterval = 50ms;
        options.downloadTimeLimit = 60s;
        home->setInstallOptions(options);
        const QByteArray archive = makeZip(steamCmdPackage());
        server.serve(archiveUrlPath, HttpResponse::trickling(archive, archive.size() / 300 + 1, 100ms));
    }

    QProgressBar *bar() const { return home->findChild<QProgressBar *>(QStringLiteral("installProgressBar")); }
    // What the bar says, while it shows.
    QString barText() const { return bar() && bar()->isVisible() ? bar()->text() : QString(); }
    QString outcome() const
    {
        const auto *label = home->findChild<QLabel *>(QStringLiteral("installOutcome"));
        return label && label->isVisible() ? label->text() : QString();
    }
};

TEST_F(InstallProgressTest, TheBarSaysWhereSteamCmdStandsAsItPrints)
{
    startLongSteamCmd("Loading Steam API...OK\r\n"
                      " Update state (0x61) downloading, progress: 42.17 (9051234567 / 21463728128)\r\n");

    ASSERT_TRUE(eventuallyEquals([this] { return barText(); }, QStringLiteral("Downloading 42 %"), 10s));
    EXPECT_EQ(bar()->value(), 42);
    EXPECT_TRUE(labelsOf(home.get()).contains(QStringLiteral("Install of Server 1")))
        << labelsOf(home.get()).toStdString();
    EXPECT_EQ(outcome(), QString());
    cancel();
    ASSERT_TRUE(waitUntilIdle());
    EXPECT_EQ(outcome(), kMayNeedValidating);
}

TEST_F(InstallProgressTest, TheBarSaysHowFarTheDownloadOfSteamCmdIs)
{
    serveSlowSteamCmdDownload();
    confirmInstall();

    ASSERT_TRUE(QTest::qWaitFor(
        [this] {
            const QString text = barText();
            return text.startsWith(QStringLiteral("Installing SteamCMD ")) && text.endsWith(QStringLiteral(" %")) &&
                   bar()->value() > 0;
        },
        10000))
        << barText().toStdString();
    cancel();
    ASSERT_TRUE(waitUntilIdle());
}

struct InstallEndCase {
    const char *name;
    QByteArray steamCmdOutput;
    QString outcome;
    // Whether the bar stays to show the finished install.
    bool barShows;
};

void PrintTo(const InstallEndCase &row, std::ostream *out) { *out << row.name; }

class InstallEndTest : public InstallFixture, public ::testing::WithParamInterface<InstallEndCase> {};

TEST_P(InstallEndTest, TheEndSaysWhatToDoNext)
{
    FakeChild::installAt(nativePath(steamCmdExecutable(steamCmdDirectory())));
    steamCmd.setOutput(GetParam().steamCmdOutput);
    confirmInstall();
    ASSERT_TRUE(QTest::qWaitFor([this] { return !home->isBusy(); }, 20000));

    const auto *label = home->findChild<QLabel *>(QStringLiteral("installOutcome"));
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(label->isVisible());
    EXPECT_EQ(label->text(), GetParam().outcome);
    EXPECT_EQ(home->findChild<QProgressBar *>(QStringLiteral("installProgressBar"))->isVisible(), GetParam().barShows);
}

INSTANTIATE_TEST_SUITE_P(
    Ends, InstallEndTest,
    ::testing::Values(
        InstallEndCase{"Installed",
                       " Update state (0x61) downloading, progress: 99.00 (99 / 100)\r\n"
                       "Success! App '2430930' fully installed.\r\n",
                       QStringLiteral("Installed: press Run Server to start it."), true},
        InstallEndCase{"FailedWithSteamCmdsReason",
                       " Update state (0x61) downloading, progress: 12.00 (12 / 100)\r\n"
                       "Error! App '2430930' state is 0x202 after update job.\r\n",
                       QStringLiteral("The install failed: SteamCMD says \"App '2430930' state is 0x202 after update "
                                      "job.\"\nCheck that the server's drive has enough free space and that this PC "
                                      "is online, then press Install Server again: it goes on from what was "
                                      "downloaded."),
                       false},
        InstallEndCase{"EndedWithoutAWord", " Update state (0x61) downloading, progress: 12.00 (12 / 100)\r\n",
                       QStringLiteral("SteamCMD ended (exit code 0) without saying that the server "
                                      "is installed.\nRead its last lines in the console, then press Install "
                                      "Server again."),
                       false}),
    [](const ::testing::TestParamInfo<InstallEndCase> &info) { return std::string(info.param.name); });

// The second server of the store while a test runs, gone again with the test.
class SecondServer final {
public:
    explicit SecondServer(PreferenceStore &store, const std::string &installDir) : m_store(store)
    {
        SettingsService settings(store);
        m_id = settings.addServer(installDir);
        settings.server(m_id).name("Second");
    }
    ~SecondServer()
    {
        SettingsService settings(m_store);
        settings.removeServer(m_id);
        settings.chosenServer(firstServerId);
    }
    SecondServer(const SecondServer &) = delete;
    SecondServer &operator=(const SecondServer &) = delete;

private:
    PreferenceStore &m_store;
    ServerId m_id;
};

TEST_F(InstallProgressTest, TheOtherServersActionsStayUsableWhileOneInstalls)
{
    const SecondServer second(store, onDisk(QStringLiteral("second")).toStdString());
    // A screen that lists both servers, the first one chosen.
    home = std::make_unique<MyHomePage>();
    home->show();
    ASSERT_TRUE(QTest::qWaitFor([this] { return home->hasSettingsService(); }, 20000));
    startLongSteamCmd(" Update state (0x61) downloading, progress: 5.00 (5 / 100)\r\n");
    // Under way, whether its lines show yet or (through a pipe) only at its end.
    ASSERT_TRUE(QTest::qWaitFor([this] { return !barText().isEmpty(); }, 10000));
    EXPECT_FALSE(buttonLabelled(home.get(), QStringLiteral("Run Server"))->isEnabled());

    auto *list = home->findChild<QComboBox *>(QStringLiteral("serverList"));
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(list->isEnabled());
    list->setCurrentIndex(1);
    emit list->activated(1);
    ASSERT_EQ(home->chosenServer(), list->currentData().value<ServerId>());
    for (const QString &action : {QStringLiteral("Run Server"), QStringLiteral("Game Settings"),
                                  QStringLiteral("Install Server"), QStringLiteral("Settings")})
        EXPECT_TRUE(buttonLabelled(home.get(), action)->isEnabled()) << action.toStdString();
    // The installing server's own actions wait for the install's end.
    list->setCurrentIndex(0);
    emit list->activated(0);
    EXPECT_FALSE(buttonLabelled(home.get(), QStringLiteral("Run Server"))->isEnabled());

    cancel();
    ASSERT_TRUE(waitUntilIdle());
    EXPECT_TRUE(buttonLabelled(home.get(), QStringLiteral("Run Server"))->isEnabled());
}

TEST_F(InstallProgressTest, SteamCmdLinesShowWhileItRunsWithoutTheirTerminalSequences)
{
    startLongSteamCmd("\x1b]0;steamcmd\x07\x1b[32m Update state (0x61) downloading, progress: 12.50\x1b[0m\r\n");

    ASSERT_TRUE(eventuallyEquals([this] { return entries().last(); },
                                 QStringLiteral(" Update state (0x61) downloading, progress: 12.50").trimmed(), 10s));
    EXPECT_TRUE(home->isBusy());
    cancel();
    ASSERT_TRUE(waitUntilIdle());
}

TEST_F(InstallProgressTest, CancelAsksSteamCmdToQuitAndEndsTheBusyState)
{
    startLongSteamCmd("working\n");
    ASSERT_TRUE(eventuallyEquals([this] { return entries().last(); }, QStringLiteral("working"), 10s));

    cancel();
    ASSERT_TRUE(waitUntilIdle());
    EXPECT_EQ(entriesAfter(QStringLiteral("working")), (QStringList{kAskedToQuit, kMayNeedValidating}));
    // Asked, not forced: it ended as Ctrl+C ends it.
    EXPECT_EQ(steamCmdOutcome(), kEndedByInterrupt);
    EXPECT_FALSE(buttonLabelled(home.get(), QStringLiteral("Cancel Install"))->isVisible());
    EXPECT_TRUE(buttonLabelled(home.get(), QStringLiteral("Install Server"))->isEnabled());
}

TEST_F(InstallProgressTest, CancelEndsASteamCmdThatDoesNotQuitInTime)
{
    InstallOptions options;
    options.steamCmdQuitTimeout = 200ms;
    home->setInstallOptions(options);
    steamCmd.setIgnoreInterrupt();
    startLongSteamCmd("working\n");
    ASSERT_TRUE(eventuallyEquals([this] { return entries().last(); }, QStringLiteral("working"), 10s));

    cancel();
    EXPECT_FALSE(buttonLabelled(home.get(), QStringLiteral("Cancel Install"))->isEnabled());
    ASSERT_TRUE(waitUntilIdle());
    EXPECT_EQ(entriesAfter(QStringLiteral("working")),
              (QStringList{kAskedToQuit,
                           QStringLiteral("SteamCMD did not quit within 0.2 seconds, so its processes "
                                          "were ended."),
                           kMayNeedValidating}));
    EXPECT_EQ(steamCmdOutcome(), kEndedByForce);
}

TEST_F(InstallProgressTest, CancelStopsTheDownloadAndLeavesNoFile)
{
    serveSlowSteamCmdDownload();
    QSignalSpy closed(&server, &HttpsServer::connectionClosed);
    confirmInstall();
    ASSERT_TRUE(QTest::qWaitFor([this] { return entries().filter(QStringLiteral(" of ")).size() > 0; }, 10000))
        << entries().join('\n').toStdString();

    cancel();
    // The transfer is dropped at once, not left to run on unseen.
    EXPECT_TRUE(closed.wait(5000));
    EXPECT_FALSE(home->isBusy());
    EXPECT_EQ(entries().last(),
              "Installation cancelled: the download of steamcmd.zip was stopped and nothing of it was kept.");
    EXPECT_EQ(QDir(nativePath(steamCmdDirectory()))
                  .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
              QStringList());
    EXPECT_FALSE(steamCmd.hasRun());
    EXPECT_TRUE(buttonLabelled(home.get(), QStringLiteral("Install Server"))->isEnabled());
}

}  // namespace
