/*
 * Drives the home screen, the game settings screens, the log view and the quit dialog as a host
 * would, by clicking labelled buttons while a real child process plays the server or SteamCMD.
 * SetUp puts the fake server into a temporary install directory and passes it a port, a password
 * and a commands file through the environment. The helpers write the settings file, launch the
 * server and wait until it listens. Results are read from the labels, from the process registry
 * and from the commands the server wrote down. Environment and settings have to be in place before
 * the launch, because the child takes its environment over when it starts.
 */
#include "console/console_lines.h"
#include "app/home_page.h"
#include "app/my_app.h"
#include "app/process_status_view.h"
#include "app/quit_dialog.h"
#include "app/install_dialog.h"
#include "app/running_server_guard.h"
#include "app/server_log_view.h"
#include "game_config/game_rules_page.h"
#include "game_config/game_settings_page.h"
#include "preferences/settings_service.h"
#include "server/log_follower.h"
#include "server/process_registry.h"
#include "server/process_run.h"
#include "server/rcon_settings.h"
#include "ini_file/ini_document.h"
#include "ui/guard_banner.h"
#include "ui/navigation_stack.h"

#include "support/exit_words.h"
#include "support/fake_child_control.h"
#include "support/home_page_driver.h"
#include "support/manual_clock.h"
#include "support/thread_wake_ups.h"

#include <QAbstractButton>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace std::chrono_literals;

// Remote-console waits and the wait for the server to exit, short for the tests.
const ServerStop::Limits kShortStopLimits{{5s, 5s, 200ms}, 20s};

// Both paths are appended to the install directory, hence the leading slash. SetUp copies the fake
// server to the first one, so that Run Server starts it as if it were the game's own.
const QString kServerBelowInstallDir = QStringLiteral("/ShooterGame/Binaries/Win64/ArkAscendedServer.exe");
const QString kSettingsBelowInstallDir = QStringLiteral("/ShooterGame/Saved/Config/WindowsServer/GameUserSettings.ini");

// A home screen's server control against the fake dedicated server, which
// answers the remote console and exits on DoExit.
class ServerControlTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Listening on port 0 lets the system pick a free port. The probe closes again so that the
        // fake server can take the port, and the number stays in the member for
        // settingsWithRcon().
        QTcpServer probe;
        ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
        port = probe.serverPort();
        probe.close();
        qputenv("FAKE_SERVER_RCON_PORT", QByteArray::number(port));
        qputenv("FAKE_SERVER_PASSWORD", "admin-pass");
        qputenv("FAKE_SERVER_COMMANDS_FILE", commandsFile().toUtf8());

        // The home screen takes its install directory from the stored preferences, so they are
        // written before a test creates one. The BattlEye choice shows up again as "BattlEye on"
        // in the server's row.
        SettingsService settings(loadedPreferenceStore());
        settings.server(firstServerId).appInstallDir(installDir().toStdString());
        settings.server(firstServerId).noBattlEye(false);
        const QString server = installDir() + kServerBelowInstallDir;
        // QFile::copy neither creates folders nor overwrites a file. The folder is made here, and
        // the temporary directory is new for each test.
        ASSERT_TRUE(QDir().mkpath(QFileInfo(server).absolutePath()));
        ASSERT_TRUE(QFile::copy(QStringLiteral(HARBRIX_FAKE_SERVER), server));
    }

    // The environment belongs to the whole test process, so a value left behind would reach the
    // servers of later tests. The first three are set by single tests; unsetting one that was not
    // set does no harm.
    void TearDown() override
    {
        qunsetenv("FAKE_SERVER_DELAY_MS");
        qunsetenv("FAKE_SERVER_READY_AFTER_MS");
        qunsetenv("FAKE_SERVER_CRASH_AFTER_MS");
        qunsetenv("FAKE_SERVER_RCON_PORT");
        qunsetenv("FAKE_SERVER_PASSWORD");
        qunsetenv("FAKE_SERVER_COMMANDS_FILE");
    }

    QString installDir() const { return dir.path() + QStringLiteral("/server"); }
    QString commandsFile() const { return dir.path() + QStringLiteral("/commands"); }
    QString settingsFile() const { return installDir() + kSettingsBelowInstallDir; }

    // Gives an empty array when the file cannot be opened, as when no command has been written
    // yet. Tests compare with that to show that the server was sent nothing.
    QByteArray commandsReceived() const
    {
        QFile commands(commandsFile());
        return commands.open(QIODevice::ReadOnly) ? commands.readAll() : QByteArray();
    }

    QString settingsText() const
    {
        QFile file(settingsFile());
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    // Presses the row's Stop and waits until the stop has failed and offers the forced end.
    static QDialog *stopUntilForcedEndIsOffered(MyHomePage &home)
    {
        QTest::mouseClick(visibleButton(&home, QStringLiteral("Stop")), Qt::LeftButton);
        QDialog *dialog = shownDialog(&home, QStringLiteral("stopServerDialog"));
        // The function returns a value, and GoogleTest's fatal assertions work only in functions
        // that return void. A missing dialog is noted here and returned as null, so callers have
        // to check the result before using it.
        EXPECT_TRUE(dialog);
        if (dialog) {
            EXPECT_TRUE(
                QTest::qWaitFor([&] { return visibleButton(dialog, QStringLiteral("End Server Now")); }, 10000));
        }
        return dialog;
    }

    // Replaces the whole file, since WriteOnly on its own truncates, and makes the folders first.
    // A fatal failure in here leaves just this helper; the test that called it goes on.
    void writeSettings(const QByteArray &text)
    {
        const QString path = installDir() + kSettingsBelowInstallDir;
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }

    // Port and password are the ones SetUp put into the fake server's environment. If the two
    // differed, a stop could not reach the server.
    QByteArray settingsWithRcon() const
    {
        return "[ServerSettings]\nRCONEnabled=True\nRCONPort=" + QByteArray::number(port) +
               "\nServerAdminPassword=admin-pass\n";
    }

    // Presses "Run Server", confirms the notice and waits until the server is running.
    static void launch(MyHomePage &home)
    {
        // The home screen gets its settings service some time after it is created, so a click
        // before that would come too early.
        ASSERT_TRUE(QTest::qWaitFor([&home] { return home.hasSettingsService(); }, 5000));
        QTest::mouseClick(buttonLabelled(&home, QStringLiteral("Run Server")), Qt::LeftButton);
        QDialog *notice = shownDialog(&home, QStringLiteral("runServerDialog"));
        ASSERT_TRUE(notice);
        // The notice has a button with the same label as the home screen, so this one is looked up
        // inside the notice.
        QTest::mouseClick(buttonLabelled(notice, QStringLiteral("Run Server")), Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([&home] { return home.processes().hasRunning(); }, 5000));
        // A running process is not yet one that answers. The printed line tells that the fake
        // server listens, which a stop by remote console needs.
        ASSERT_TRUE(QTest::qWaitFor([&home] { return home.consoleLines().entries().contains("fake server listening"); },
                                    20000));
    }

    // Shows `app` with short stop limits and starts a server from its home screen.
    static MyHomePage *launchInApp(MyApp &app)
    {
        // Set before the server is launched, so that a stop from any screen of this application
        // uses the short waits.
        app.setServerStopLimits(kShortStopLimits);
        app.show();
        auto *home = qobject_cast<MyHomePage *>(app.navigation().top());
        launch(*home);
        return home;
    }

    // value(0) gives a default entry instead of failing when the list is empty. It is meant for
    // tests that started exactly one process, since it looks at the first entry alone.
    static ProcessRun *onlyRun(const MyHomePage &home) { return home.processes().entries().value(0).run; }

    // Closes the window while servers run: the quit dialog, if it asks.
    static QDialog *askToQuit(MyApp &app)
    {
        // close() does not have to close the window: while processes run, the application stays
        // visible and shows its question instead. The tests check isVisible() for that reason.
        app.close();
        return shownDialog(&app, QStringLiteral("quitDialog"));
    }

    // Ends what a test has left running, so that no child outlives it. An entry can stay in the
    // registry without its run, hence the null check, and the end is waited for because it is
    // reported through the event loop.
    static void endByForce(ProcessRegistry &processes)
    {
        for (const ProcessRegistry::Entry &entry : processes.entries()) {
            if (entry.run && entry.run->isRunning())
                entry.run->endByForce();
        }
        EXPECT_TRUE(QTest::qWaitFor([&processes] { return !processes.hasRunning(); }, 10000));
    }

    QTemporaryDir dir;
    quint16 port = 0;
};

TEST_F(ServerControlTest, StatusAreaShowsTheRunningServerAndHowItEnded)
{
    writeSettings(settingsWithRcon());
    // Holds the server back for a second before it reports itself ready, so that the "Starting…"
    // row can be seen at all.
    qputenv("FAKE_SERVER_READY_AFTER_MS", "1000");
    MyHomePage home;
    home.show();
    QWidget *status = home.findChild<QWidget *>(QStringLiteral("processStatus"));
    ASSERT_TRUE(status);
    // With nothing started there is nothing to show, so the area stays hidden until the launch.
    EXPECT_FALSE(status->isVisible());

    launch(home);
    EXPECT_TRUE(status->isVisible());
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            return labelsOf(status).contains(
                ") [TheIsland_WP, 32 players, BattlEye on]: Starting… (0 min), running since");
        },
        5000))
        << labelsOf(status).toStdString();
    // Ready once its log says that it takes players.
    EXPECT_TRUE(QTest::qWaitFor([&] { return labelsOf(status).contains(QStringLiteral("]: Ready since ")); }, 10000))
        << labelsOf(status).toStdString();
    // A long path is cut in the row; the whole one is its tooltip.
    EXPECT_TRUE(labelsOf(status).startsWith(QStringLiteral("Server (")));
    // The row's text may have its path cut, so the full install directory is looked for in the
    // tooltip.
    EXPECT_EQ(status->findChild<QLabel *>()->toolTip(), installDir());

    endByForce(home.processes());
    EXPECT_TRUE(QTest::qWaitFor([&] { return labelsOf(status).contains(kEndedByForce); }, 5000))
        << labelsOf(status).toStdString();
    // How a process ended belongs in its row; the console is for what the programs printed.
    EXPECT_FALSE(home.consoleLines().entries().join('\n').contains(kEndedByForce));
}

TEST_F(ServerControlTest, AServerThatEndsBeforeItIsReadyShowsAFailedStartWithItsLastLogLines)
{
    writeSettings(settingsWithRcon());
    // The server ends itself after 300 ms. It must not do so at once, because launch() has to see
    // it running first.
    qputenv("FAKE_SERVER_CRASH_AFTER_MS", "300");
    MyHomePage home;
    home.show();
    QWidget *status = home.findChild<QWidget *>(QStringLiteral("processStatus"));
    launch(home);

    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return labelsOf(status).contains(QStringLiteral("It ended before it was ready (exit code 3)")); }, 10000))
        << labelsOf(status).toStdString();
    EXPECT_TRUE(labelsOf(status).contains(QStringLiteral("Last log lines:\n"))) << labelsOf(status).toStdString();
    // The log lines come last in the row, so the newest one, the server's dying message, ends the
    // label.
    EXPECT_TRUE(labelsOf(status).endsWith(QStringLiteral("Fatal error!"))) << labelsOf(status).toStdString();
}

TEST_F(ServerControlTest, AHomeScreenOpenedLaterShowsTheServersThatStillRun)
{
    writeSettings(settingsWithRcon());
    MyApp app;
    app.show();
    auto *first = qobject_cast<MyHomePage *>(app.navigation().top());
    ASSERT_TRUE(first);
    // The server is started from the first screen, before the second one exists. What the second
    // shows can therefore come only from the application's shared registry and console.
    launch(*first);

    // As the settings screen's Save does: a new home screen through the route "/".
    app.navigation().pushNamed(QStringLiteral("/"));
    auto *second = qobject_cast<MyHomePage *>(app.navigation().top());
    // Without the comparison the test would also pass if the route had simply brought the old
    // screen back.
    ASSERT_TRUE(second && second != first);
    QWidget *status = second->findChild<QWidget *>(QStringLiteral("processStatus"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return labelsOf(status).contains("running since"); }, 5000));
    EXPECT_TRUE(visibleButton(status, QStringLiteral("Stop")));
    // The console is the application's: the new screen shows what the server printed.
    EXPECT_TRUE(second->consoleLines().entries().contains(QStringLiteral("fake server listening")));

    endByForce(app.processes());
}

TEST_F(ServerControlTest, StopSavesTheWorldThenLetsTheServerExit)
{
    writeSettings(settingsWithRcon());
    MyHomePage home;
    home.setServerStopLimits(kShortStopLimits);
    home.show();
    launch(home);

    QTest::mouseClick(visibleButton(&home, QStringLiteral("Stop")), Qt::LeftButton);
    QDialog *dialog = shownDialog(&home, QStringLiteral("stopServerDialog"));
    ASSERT_TRUE(dialog);
    // The 30 seconds are longer than the 20 that the short limits allow for the exit, so a stop
    // that gives up has done so before this wait ends.
    ASSERT_TRUE(QTest::qWaitFor([&home] { return !home.processes().hasRunning(); }, 30000));

    QFile commands(commandsFile());
    ASSERT_TRUE(commands.open(QIODevice::ReadOnly));
    // Compared as a whole: the world is saved first, the exit comes second, and nothing else is
    // sent. The reverse order could end the server before its world was saved.
    EXPECT_EQ(commands.readAll(), QByteArray("SaveWorld\nDoExit\n"));
    // The entry stays in the registry after the process has ended, which is how the outcome can
    // still be read here.
    EXPECT_EQ(home.processes().entries()[0].outcome, QStringLiteral("exit code 0"));
    EXPECT_TRUE(labelsOf(dialog).contains(QStringLiteral("The server has ended (exit code 0).")))
        << labelsOf(dialog).toStdString();
    EXPECT_FALSE(visibleButton(dialog, QStringLiteral("End Server Now")));
}

TEST_F(ServerControlTest, WithoutTheRemoteConsoleItOffersToEnableItAndToEndTheServerByForce)
{
    // The session name and the second section have nothing to do with the remote console. They are
    // here so that the test can see them survive when RCON is enabled below.
    writeSettings("[ServerSettings]\nSessionName=My Island\n\n[/Script/Engine.GameSession]\nMaxPlayers=10\n");
    MyHomePage home;
    home.show();
    launch(home);

    QTest::mouseClick(visibleButton(&home, QStringLiteral("Stop")), Qt::LeftButton);
    QDialog *dialog = shownDialog(&home, QStringLiteral("stopServerDialog"));
    ASSERT_TRUE(dialog);
    ASSERT_TRUE(QTest::qWaitFor([&] { return visibleButton(dialog, QStringLiteral("End Server Now")); }, 10000));
    EXPECT_TRUE(labelsOf(dialog).contains(QStringLiteral("not enabled")));
    EXPECT_TRUE(labelsOf(dialog).contains(QStringLiteral("loses all progress since its last autosave")));
    // A stop that cannot reach the server leaves it running; the forced end is an offer and waits
    // for the host.
    EXPECT_TRUE(onlyRun(home)->isRunning());

    // This changes the file for the next start. The running server does not gain a remote console
    // from it, so the test still has to end it by force.
    QTest::mouseClick(visibleButton(dialog, QStringLiteral("Enable RCON for the Next Start")), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return labelsOf(dialog).contains(QStringLiteral("RCON is enabled")); }, 10000));
    QFile file(installDir() + kSettingsBelowInstallDir);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    EXPECT_TRUE(text.contains(QStringLiteral("RCONEnabled = True"))) << text.toStdString();
    // The file named no port and no password, so a default port is written and a password of 20
    // letters and digits is made up.
    EXPECT_TRUE(text.contains(QStringLiteral("RCONPort = 27020")));
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("ServerAdminPassword = [A-Za-z0-9]{20}\n"))));
    EXPECT_TRUE(text.contains(QStringLiteral("SessionName = My Island")));
    EXPECT_TRUE(text.contains(QStringLiteral("[/Script/Engine.GameSession]")));

    QTest::mouseClick(visibleButton(dialog, QStringLiteral("End Server Now")), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&home] { return !home.processes().hasRunning(); }, 10000));
}

// Install Server, then Run Server: the first run can already be stopped safely.
TEST_F(ServerControlTest, RunServerGivesAFreshInstallItsSettingsWithTheRemoteConsoleOnAndSaysWhereThePasswordIs)
{
    // A precondition: if the file were already there, the test would not show that Run Server
    // creates it.
    ASSERT_FALSE(QFileInfo::exists(settingsFile()));
    MyHomePage home;
    home.show();
    launch(home);

    // Read back with the program's own parser and its own rules for a usable remote console, so
    // the check does not depend on spacing or on the order of the keys.
    const RconSettings rcon = rconSettingsOf(IniDocument::parse(settingsText().toStdString()));
    EXPECT_TRUE(rcon.usable()) << rcon.problem;
    ASSERT_GE(rcon.adminPassword.size(), 20u);
    const QString password = QString::fromStdString(rcon.adminPassword);
    QWidget *status = home.findChild<QWidget *>(QStringLiteral("processStatus"));
    const QString row = labelsOf(status);
    EXPECT_TRUE(row.contains(QStringLiteral("remote console (RCON) on"))) << row.toStdString();
    EXPECT_TRUE(row.contains(QStringLiteral("ServerAdminPassword in Game Settings"))) << row.toStdString();
    // The row says where to find the password but must not show it, and neither may the console,
    // where it would stay in the text.
    EXPECT_FALSE(row.contains(password));
    EXPECT_FALSE(home.consoleLines().entries().join(QLatin1Char('\n')).contains(password));

    // The check at the start has read the file by now, and found nothing to offer.
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::processEvents();
    EXPECT_FALSE(visibleButton(status, QStringLiteral("Enable RCON for the Next Start")));
    EXPECT_TRUE(labelsOf(status).contains(QStringLiteral("ServerAdminPassword in Game Settings")));
    endByForce(home.processes());
}

// One settings file whose remote console cannot be used. The name becomes the end of the test's
// name, and the last field is a piece of text that the server's row has to contain.
struct UnusableRemoteConsoleCase {
    const char *name;
    QByteArray settings;
    QString said;
};

// GoogleTest finds this by argument lookup when it prints a parameter, and so shows the short name
// in place of the struct's raw bytes.
void PrintTo(const UnusableRemoteConsoleCase &testCase, std::ostream *out) { *out << testCase.name; }

// Takes the fixture and its helpers from ServerControlTest. The parameter interface adds
// GetParam() without bringing in a second Test base class.
class UnusableRemoteConsoleAtStart : public ServerControlTest,
                                     public ::testing::WithParamInterface<UnusableRemoteConsoleCase> {};

// Said from the start rather than only once Stop has failed, when the host
// can still turn it on before the world has much to lose.
TEST_P(UnusableRemoteConsoleAtStart, TheRowSaysSoFromTheStartAndOffersToEnableIt)
{
    writeSettings(GetParam().settings);
    MyHomePage home;
    home.show();
    launch(home);
    QWidget *status = home.findChild<QWidget *>(QStringLiteral("processStatus"));
    // Stop has not been pressed here. The button has to appear in the row by itself, after the
    // settings have been read in the background.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return visibleButton(status, QStringLiteral("Enable RCON for the Next Start")) != nullptr; }, 5000))
        << labelsOf(status).toStdString();
    EXPECT_TRUE(labelsOf(status).contains(GetParam().said)) << labelsOf(status).toStdString();
    EXPECT_TRUE(labelsOf(status).contains(QStringLiteral("only end this run by force")))
        << labelsOf(status).toStdString();
    EXPECT_TRUE(onlyRun(home)->isRunning());

    QTest::mouseClick(visibleButton(status, QStringLiteral("Enable RCON for the Next Start")), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return labelsOf(status).contains(QStringLiteral("RCON is enabled")); }, 10000))
        << labelsOf(status).toStdString();
    EXPECT_TRUE(labelsOf(status).contains(QStringLiteral("ServerAdminPassword in Game Settings")));
    // The same outcome is asked of each case, whether the switch was off or absent, the password
    // missing or the port empty: afterwards the settings are usable.
    const RconSettings rcon = rconSettingsOf(IniDocument::parse(settingsText().toStdString()));
    EXPECT_TRUE(rcon.usable()) << rcon.problem;
    const QString password = QString::fromStdString(rcon.adminPassword);
    EXPECT_FALSE(labelsOf(status).contains(password));
    EXPECT_FALSE(home.consoleLines().entries().join(QLatin1Char('\n')).contains(password));
    // Once enabled there is nothing left to offer, so the button goes although the same server
    // still runs.
    EXPECT_FALSE(visibleButton(status, QStringLiteral("Enable RCON for the Next Start")));
    endByForce(home.processes());
}

// The last argument turns the name into the suffix, so a test is called, for example,
// Files/UnusableRemoteConsoleAtStart.TheRowSaysSoFromTheStartAndOffersToEnableIt/Off. GoogleTest
// allows just letters, digits and underscores there, and no name twice.
INSTANTIATE_TEST_SUITE_P(
    Files, UnusableRemoteConsoleAtStart,
    ::testing::Values(UnusableRemoteConsoleCase{"Off", "[ServerSettings]\nRCONEnabled=False\nServerAdminPassword=pw\n",
                                                QStringLiteral("RCONEnabled is \"False\"")},
                      UnusableRemoteConsoleCase{"Absent", "[ServerSettings]\nSessionName=My Island\n",
                                                QStringLiteral("sets no RCONEnabled")},
                      UnusableRemoteConsoleCase{"NoAdminPassword",
                                                "[ServerSettings]\nRCONEnabled=True\nRCONPort=27020\n",
                                                QStringLiteral("ServerAdminPassword is not set")},
                      UnusableRemoteConsoleCase{
                          "NoUsablePort", "[ServerSettings]\nRCONEnabled=True\nRCONPort=\nServerAdminPassword=pw\n",
                          QStringLiteral("has no usable port")}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(ServerControlTest, ClosingTheWindowAsksThenStopsTheServersSafelyBeforeQuitting)
{
    writeSettings(settingsWithRcon());
    MyApp app;
    launchInApp(app);

    // The first question is cancelled, which has to leave both window and server as they were. The
    // second shows that a cancelled quit does not keep the application from asking again.
    QDialog *asking = askToQuit(app);
    ASSERT_TRUE(asking);
    EXPECT_TRUE(app.isVisible());
    QTest::mouseClick(visibleButton(asking, QStringLiteral("Cancel")), Qt::LeftButton);
    EXPECT_TRUE(app.isVisible());
    EXPECT_TRUE(app.processes().hasRunning());

    asking = askToQuit(app);
    ASSERT_TRUE(asking);
    QTest::mouseClick(visibleButton(asking, QStringLiteral("Stop and Quit")), Qt::LeftButton);
    // The window goes away once the stop is through, so at this point no server may be left in the
    // registry.
    ASSERT_TRUE(QTest::qWaitFor([&app] { return !app.isVisible(); }, 30000));
    EXPECT_FALSE(app.processes().hasRunning());
    QFile commands(commandsFile());
    ASSERT_TRUE(commands.open(QIODevice::ReadOnly));
    EXPECT_EQ(commands.readAll(), QByteArray("SaveWorld\nDoExit\n"));
}

TEST_F(ServerControlTest, TheHostMayQuitAndKeepTheServersRunning)
{
    writeSettings(settingsWithRcon());
    MyApp app;
    launchInApp(app);

    QDialog *asking = askToQuit(app);
    ASSERT_TRUE(asking);
    QTest::mouseClick(visibleButton(asking, QStringLiteral("Keep Servers Running and Quit")), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&app] { return !app.isVisible(); }, 5000));
    EXPECT_TRUE(app.processes().hasRunning());
    // Keeping the servers means leaving them alone: not even a save is sent.
    EXPECT_EQ(commandsReceived(), QByteArray());
    // The window is closed but the application object still exists, so its registry can end the
    // server that was kept.
    endByForce(app.processes());
}

TEST_F(ServerControlTest, QuittingDuringASteamCmdRunWarnsThatTheInstallationMayNeedValidating)
{
    FakeChild child;
    const QString steamcmd = child.directory() + QStringLiteral("/steamcmd.exe");
    FakeChild::installAt(steamcmd);
    // A long output keeps this run busy, so that it is still going when the window is closed
    // below.
    child.setGrandchildLines(100000);
    MyApp app;
    app.show();
    auto *run = new ProcessRun({steamcmd.toStdString(), {}});
    // The run deletes itself when it ends. The registry therefore has to cope with an entry whose
    // run is gone, as endByForce() above does with its null check.
    QObject::connect(run, &ProcessRun::ended, run, &QObject::deleteLater);
    run->start();
    app.processes().add(run, ProcessRegistry::Kind::SteamCmd, installDir().toStdString());

    QDialog *asking = askToQuit(app);
    ASSERT_TRUE(asking);
    // The kind given to the registry decides the wording: a SteamCMD run that is cut off can leave
    // a half-written installation, which a server does not.
    EXPECT_TRUE(labelsOf(asking).contains(QStringLiteral("run Install Server again afterwards to validate it")))
        << labelsOf(asking).toStdString();
    EXPECT_TRUE(app.processes().hasRunning());

    QTest::mouseClick(visibleButton(asking, QStringLiteral("Stop and Quit")), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&app] { return !app.isVisible(); }, 20000));
    EXPECT_FALSE(app.processes().hasRunning());
}

// The server rewrites its GameUserSettings.ini when it stops: the game settings
// screen warns while a server of its install directory runs and can stop it.
TEST_F(ServerControlTest, GameSettingsWarnWhileTheirServerRunsAndOfferToStopIt)
{
    writeSettings(settingsWithRcon());
    // A stop slow enough to be seen under way.
    qputenv("FAKE_SERVER_DELAY_MS", "300");
    MyApp app;
    MyHomePage *home = launchInApp(app);

    QTest::mouseClick(buttonLabelled(home, QStringLiteral("Game Settings")), Qt::LeftButton);
    auto *page = qobject_cast<GameSettingsPage *>(app.navigation().top());
    ASSERT_TRUE(page);
    // The page loads its file in the background and has no guard area until then, so the checks
    // below must not look sooner.
    ASSERT_TRUE(QTest::qWaitFor([page] { return page->isLoaded() && page->guardArea(); }, 10000));
    const QString warning = QString::fromLatin1(kRunningServerWarning);
    ASSERT_TRUE(page->guardArea()->hasWarning(warning));
    EXPECT_TRUE(page->guardArea()->warningText(warning).contains(QStringLiteral("stop the server first")));

    // The warning's text is the key under which the guard area finds both the warning and its
    // buttons. The stop dialog then belongs to the page and not to the home screen.
    QTest::mouseClick(page->guardArea()->actionButton(warning, QStringLiteral("Stop Server")), Qt::LeftButton);
    ASSERT_TRUE(shownDialog(page, QStringLiteral("stopServerDialog")));
    // While the stop is under way the same warning changes its text. The delay set above gives
    // this wait the time to see it.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return page->guardArea()->warningText(warning).contains(QStringLiteral("is stopping")); }, 10000));
    ASSERT_TRUE(QTest::qWaitFor([&app] { return !app.processes().hasRunning(); }, 30000));
    // The warning leaves by itself once the server has ended; the page does not have to be opened
    // again.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !page->guardArea()->hasWarning(warning); }, 5000));
    QFile commands(commandsFile());
    ASSERT_TRUE(commands.open(QIODevice::ReadOnly));
    EXPECT_EQ(commands.readAll(), QByteArray("SaveWorld\nDoExit\n"));
}

// The server rewrites Game.ini as it stops too: the game rules screen warns the same way.
TEST_F(ServerControlTest, GameRulesWarnWhileTheirServerRuns)
{
    writeSettings(settingsWithRcon());
    MyApp app;
    MyHomePage *home = launchInApp(app);

    // The button is found by its full label, so the line break in it has to be part of the search.
    QTest::mouseClick(buttonLabelled(home, QStringLiteral("Game Rules\n(Game.ini)")), Qt::LeftButton);
    auto *page = qobject_cast<GameRulesPage *>(app.navigation().top());
    ASSERT_TRUE(page);
    ASSERT_TRUE(QTest::qWaitFor([page] { return page->isLoaded() && page->guardArea(); }, 10000));
    const QString warning = QString::fromLatin1(kRunningServerWarning);
    ASSERT_TRUE(page->guardArea()->hasWarning(warning));
    EXPECT_TRUE(page->guardArea()->actionButton(warning, QStringLiteral("Stop Server")));
    endByForce(app.processes());
    // The warning follows the registry and not the stop dialog, so it also goes when the server is
    // ended by force.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !page->guardArea()->hasWarning(warning); }, 10000));
}

TEST_F(ServerControlTest, FollowsTheServersLogFromWhereItStoodAtTheStart)
{
    writeSettings(settingsWithRcon());
    const QString log = installDir() + QStringLiteral("/ShooterGame/Saved/Logs/ShooterGame.log");
    ASSERT_TRUE(QDir().mkpath(QFileInfo(log).absolutePath()));
    QFile file(log);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Written and flushed before the launch, so that this line already counts as old when the
    // server starts. QFile buffers its writes, and without the flush the line could reach the disk
    // too late.
    file.write("from an earlier run\n");
    file.flush();
    MyHomePage home;
    home.show();
    launch(home);
    file.write("Server: world loaded\n");
    file.flush();

    QTest::mouseClick(visibleButton(&home, QStringLiteral("Follow Log")), Qt::LeftButton);
    auto *view = home.findChild<ServerLogView *>();
    ASSERT_TRUE(view && view->isVisible());
    // Compared for equality rather than searched: the line from the earlier run must not appear,
    // although it stands in the same file.
    EXPECT_TRUE(QTest::qWaitFor([view] { return view->text() == QStringLiteral("Server: world loaded"); }, 5000))
        << view->text().toStdString();
    file.write("Server: player joined\n");
    file.flush();
    EXPECT_TRUE(QTest::qWaitFor([view] { return view->text().endsWith(QStringLiteral("player joined")); }, 5000));
    // The followed log has a view of its own and is not copied into the console.
    EXPECT_FALSE(home.consoleLines().entries().join('\n').contains(QStringLiteral("world loaded")));

    endByForce(home.processes());
}

// One running server per install directory: a second could not open its ports,
// and a stop would reach the first.
TEST_F(ServerControlTest, RunServerOffersTheRunningServersControlsInsteadOfASecondServer)
{
    writeSettings(settingsWithRcon());
    MyHomePage home;
    home.setServerStopLimits(kShortStopLimits);
    home.show();
    launch(home);

    // The second press looks like the first, but now a server of this directory is running, so
    // another dialog has to open and the start notice must not.
    QTest::mouseClick(buttonLabelled(&home, QStringLiteral("Run Server")), Qt::LeftButton);
    QDialog *running = shownDialog(&home, QStringLiteral("serverRunningDialog"));
    ASSERT_TRUE(running);
    EXPECT_FALSE(shownDialog(&home, QStringLiteral("runServerDialog")));
    EXPECT_TRUE(labelsOf(running).contains(QStringLiteral("A server started from ") + installDir() + " is running"))
        << labelsOf(running).toStdString();
    // Still one entry, so no second process was started behind the dialog.
    EXPECT_EQ(home.processes().entries().size(), 1);

    // The Stop in this dialog works on the running server and leads to the same stop dialog as the
    // one in the row. The commands checked below show that the server was saved first.
    QTest::mouseClick(visibleButton(running, QStringLiteral("Stop")), Qt::LeftButton);
    ASSERT_TRUE(shownDialog(&home, QStringLiteral("stopServerDialog")));
    ASSERT_TRUE(QTest::qWaitFor([&home] { return !home.processes().hasRunning(); }, 30000));
    EXPECT_EQ(commandsReceived(), QByteArray("SaveWorld\nDoExit\n"));
}

TEST_F(ServerControlTest, InstallServerDoesNotRunSteamCmdUnderARunningServer)
{
    writeSettings(settingsWithRcon());
    MyHomePage home;
    home.show();
    launch(home);

    InstallDialog *install = openInstallDialog(home);
    ASSERT_TRUE(install);
    QTest::mouseClick(buttonLabelled(install, QStringLiteral("Confirm and Run")), Qt::LeftButton);
    QDialog *running = shownDialog(&home, QStringLiteral("serverRunningDialog"));
    ASSERT_TRUE(running);
    EXPECT_TRUE(labelsOf(running).contains(QStringLiteral("stop it before you install or update the server")));
    // The one entry is the server. Had SteamCMD been started, there would be a second, and it
    // would be replacing files that the server has open.
    EXPECT_EQ(home.processes().entries().size(), 1);
    // The refusal comes before the installation begins, so the screen must not stay marked as busy
    // with a run that will not come.
    EXPECT_FALSE(home.isBusy());
    EXPECT_FALSE(home.isInstalling());

    QTest::mouseClick(visibleButton(running, QStringLiteral("Follow Log")), Qt::LeftButton);
    EXPECT_TRUE(home.findChild<ServerLogView *>());
    endByForce(home.processes());
}

// A stop goes on without its dialog, and the server's row follows it.
TEST_F(ServerControlTest, ClosingTheStopDialogLeavesTheStopGoing)
{
    // Slows the fake server's answers down by 300 ms, so that the steps of the stop stay visible
    // long enough to be caught.
    qputenv("FAKE_SERVER_DELAY_MS", "300");
    writeSettings(settingsWithRcon());
    MyHomePage home;
    home.setServerStopLimits(kShortStopLimits);
    home.show();
    launch(home);
    QWidget *status = home.findChild<QWidget *>(QStringLiteral("processStatus"));

    QTest::mouseClick(visibleButton(&home, QStringLiteral("Stop")), Qt::LeftButton);
    QDialog *dialog = shownDialog(&home, QStringLiteral("stopServerDialog"));
    ASSERT_TRUE(dialog);
    // The stop has to be under way before its dialog is closed; otherwise the test would not show
    // that it goes on without one.
    ASSERT_TRUE(QTest::qWaitFor([&] { return labelsOf(status).contains(QStringLiteral("stopping")); }, 5000));
    QTest::mouseClick(visibleButton(dialog, QStringLiteral("Close")), Qt::LeftButton);
    // Looked for after the dialog was closed, so the progress has to reach the row by a way that
    // does not need the dialog.
    EXPECT_TRUE(QTest::qWaitFor([&] { return labelsOf(status).contains(QStringLiteral("Saving the world")); }, 10000))
        << labelsOf(status).toStdString();

    ASSERT_TRUE(QTest::qWaitFor([&home] { return !home.processes().hasRunning(); }, 30000));
    EXPECT_EQ(commandsReceived(), QByteArray("SaveWorld\nDoExit\n"));
    // The exit code tells that the server went by itself after DoExit and was not ended by force.
    EXPECT_EQ(home.processes().entries()[0].outcome, QStringLiteral("exit code 0"));
}

TEST_F(ServerControlTest, CancellingTheQuitLeavesTheStopsGoingAndTheWindowOpen)
{
    qputenv("FAKE_SERVER_DELAY_MS", "300");
    writeSettings(settingsWithRcon());
    MyApp app;
    launchInApp(app);

    QDialog *asking = askToQuit(app);
    ASSERT_TRUE(asking);
    QTest::mouseClick(visibleButton(asking, QStringLiteral("Stop and Quit")), Qt::LeftButton);
    // Pressed right after the stop was started. Cancel takes back the quit but not the stops, so
    // the server still saves and exits while the window stays.
    QTest::mouseClick(visibleButton(asking, QStringLiteral("Cancel")), Qt::LeftButton);

    ASSERT_TRUE(QTest::qWaitFor([&app] { return !app.processes().hasRunning(); }, 30000));
    EXPECT_TRUE(app.isVisible());
    EXPECT_EQ(commandsReceived(), QByteArray("SaveWorld\nDoExit\n"));
}

TEST_F(ServerControlTest, AfterAFailedStopReturnChoosesTheSafeWayAndTheWarningShowsWhole)
{
    // Without a remote console the stop fails, which is the way to the forced end that the rest of
    // this test is about.
    writeSettings("[ServerSettings]\nSessionName=My Island\n");
    MyHomePage home;
    home.show();
    launch(home);

    QDialog *dialog = stopUntilForcedEndIsOffered(home);
    ASSERT_TRUE(dialog);
    ASSERT_TRUE(QTest::qWaitFor([dialog] { return dialog->focusWidget() != nullptr; }, 5000));
    // Return presses the button with the focus, so the focus has to rest on the harmless one.
    EXPECT_EQ(dialog->focusWidget(), visibleButton(dialog, QStringLiteral("Close")));
    auto *text = dialog->findChild<QLabel *>();
    ASSERT_TRUE(text);
    EXPECT_TRUE(text->text().contains(QStringLiteral("loses all progress since its last autosave")));
    // The text wraps, so the height it needs depends on its width. A label lower than that would
    // cut off the end of the warning.
    EXPECT_GE(text->height(), text->heightForWidth(text->width()));

    // Even on the forced end's button, reached by Tab, Return closes the dialog.
    QAbstractButton *endNow = visibleButton(dialog, QStringLiteral("End Server Now"));
    endNow->setFocus();
    QTest::keyClick(endNow, Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !shownDialog(&home, QStringLiteral("stopServerDialog")); }, 5000));
    // A forced end takes a moment to show: long enough for one to have ended the server.
    EXPECT_FALSE(QTest::qWaitFor([&] { return !home.processes().hasRunning(); }, 1000));
    endByForce(home.processes());
}

TEST_F(ServerControlTest, TheQuitDialogOffersTheForcedEndOnlyAfterTheSafeStopFailedAndNeverByReturn)
{
    writeSettings("[ServerSettings]\nSessionName=My Island\n");
    MyApp app;
    launchInApp(app);

    QDialog *asking = askToQuit(app);
    ASSERT_TRUE(asking);
    // The number in the sentence counts the servers that run, here one.
    EXPECT_TRUE(labelsOf(asking).contains(QStringLiteral("1 server still running. It will be asked")))
        << labelsOf(asking).toStdString();
    // The forced end must not be on offer before the safe way has been tried; it appears below,
    // once Stop and Quit has failed.
    EXPECT_FALSE(visibleButton(asking, QStringLiteral("End by Force and Quit")));
    QTest::mouseClick(visibleButton(asking, QStringLiteral("Stop and Quit")), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return visibleButton(asking, QStringLiteral("End by Force and Quit")); }, 10000));
    EXPECT_TRUE(labelsOf(asking).contains(QStringLiteral("sets no RCONEnabled"))) << labelsOf(asking).toStdString();

    EXPECT_EQ(asking->focusWidget(), visibleButton(asking, QStringLiteral("Cancel")));
    // Even on the forced end's button, reached by Tab, Return cancels.
    QAbstractButton *forcedEnd = visibleButton(asking, QStringLiteral("End by Force and Quit"));
    forcedEnd->setFocus();
    QTest::keyClick(forcedEnd, Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !shownDialog(&app, QStringLiteral("quitDialog")); }, 5000));
    EXPECT_TRUE(app.isVisible());
    // qWaitFor returns false only when its time is up. The line therefore takes a full second and
    // shows that the server did not end within it.
    EXPECT_FALSE(QTest::qWaitFor([&] { return !app.processes().hasRunning(); }, 1000));
    endByForce(app.processes());
}

TEST_F(ServerControlTest, ARunningServerKeepsItsRowAfterManyShortRuns)
{
    writeSettings(settingsWithRcon());
    MyHomePage home;
    home.show();
    launch(home);
    FakeChild child;
    const QString steamcmd = child.directory() + QStringLiteral("/steamcmd.exe");
    FakeChild::installAt(steamcmd);
    // Each run ends before the next begins, so six finished entries come after the server's. A row
    // area that kept just the newest entries would have dropped the server by now.
    for (int i = 0; i < 6; ++i) {
        auto *run = new ProcessRun({steamcmd.toStdString(), {}}, ProcessOutput::Pipe);
        // The home screen owns the runs here, so they are deleted along with it.
        run->setParent(&home);
        run->start();
        home.processes().add(run, ProcessRegistry::Kind::SteamCmd, installDir().toStdString());
        ASSERT_TRUE(QTest::qWaitFor([run] { return !run->isRunning(); }, 10000));
    }

    QWidget *status = home.findChild<QWidget *>(QStringLiteral("processStatus"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return labelsOf(status).contains(QStringLiteral("running since")); }, 5000))
        << labelsOf(status).toStdString();
    // The row alone is not enough: without its buttons the host could no longer stop this server
    // from the screen.
    EXPECT_TRUE(visibleButton(status, QStringLiteral("Stop")));
    EXPECT_TRUE(visibleButton(status, QStringLiteral("Follow Log")));
    endByForce(home.processes());
}

#if defined(Q_OS_LINUX)
// A process the forced end cannot reach must not keep Harbrix from quitting.
TEST_F(ServerControlTest, TheQuitDialogAlwaysLeavesAWayOut)
{
    FakeChild child;
    const QString steamcmd = child.directory() + QStringLiteral("/steamcmd.exe");
    FakeChild::installAt(steamcmd);
    // A daemon that leaves the group and every trace of its parent, and holds the output.
    child.setDaemon(true);
    // A registry of the test's own, with the quit dialog put directly on it, so that no
    // application window is needed.
    ProcessRegistry processes;
    auto *run = new ProcessRun({steamcmd.toStdString(), {}});
    run->setParent(&processes);
    run->start();
    processes.add(run, ProcessRegistry::Kind::SteamCmd, installDir().toStdString());
    // A positive id tells that the daemon has started. Stopping before that could end the parent
    // alone, and nothing would be left for the dialog to fail on.
    ASSERT_TRUE(QTest::qWaitFor([&child] { return child.daemonProcessId() > 0; }, 10000));

    QuitDialog dialog(processes, kShortStopLimits, nullptr, 300ms);
    // Set up before the click, because a spy records only what is emitted after it was connected.
    QSignalSpy ready(&dialog, &QuitDialog::readyToQuit);
    dialog.show();
    QTest::mouseClick(visibleButton(&dialog, QStringLiteral("Stop and Quit")), Qt::LeftButton);
    QAbstractButton *quitAnyway = nullptr;
    // The button may be there before it can be used, so the wait asks for it to be enabled as
    // well.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            quitAnyway = visibleButton(&dialog, QStringLiteral("Quit and Leave Them Running"));
            return quitAnyway && quitAnyway->isEnabled();
        },
        10000));
    // The process is still counted as running, so the way out does not depend on the forced end
    // having worked.
    EXPECT_TRUE(processes.hasRunning());

    QTest::mouseClick(quitAnyway, Qt::LeftButton);
    EXPECT_EQ(ready.count(), 1);
}
#endif

TEST_F(ServerControlTest, EnablingRconKeepsThePortAndPasswordAndBacksTheFileUp)
{
    // Port 27111 differs from the default 27020 that other tests see, so finding it afterwards
    // shows that it was kept and not written anew.
    writeSettings("[ServerSettings]\nRCONEnabled=False\nRCONPort=27111\nServerAdminPassword=secret\n");
    MyHomePage home;
    home.show();
    launch(home);

    QDialog *dialog = stopUntilForcedEndIsOffered(home);
    ASSERT_TRUE(dialog);
    QTest::mouseClick(visibleButton(dialog, QStringLiteral("Enable RCON for the Next Start")), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return labelsOf(dialog).contains(QStringLiteral("RCON is enabled")); }, 10000))
        << labelsOf(dialog).toStdString();
    EXPECT_TRUE(labelsOf(dialog).contains(QStringLiteral("on port 27111")));
    const QString text = settingsText();
    EXPECT_TRUE(text.contains(QStringLiteral("RCONEnabled = True"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("RCONPort = 27111")));
    EXPECT_TRUE(text.contains(QStringLiteral("ServerAdminPassword = secret")));
    const QDir backups(QFileInfo(settingsFile()).absolutePath() + QStringLiteral("/backups"));
    // The old file is kept once before the change, so there is exactly one backup.
    EXPECT_EQ(backups.entryList(QDir::Files).size(), 1);
    endByForce(home.processes());
}

TEST_F(ServerControlTest, EnablingRconOnAFreshInstallMakesTheFolderAndCanBeTriedAgain)
{
    // No configuration folder yet; a file stands where it belongs, so the first try fails.
    const QString configFolder = QFileInfo(settingsFile()).absolutePath();
    // Makes the folders down to the parent only. The file created next takes the name of the
    // configuration folder, so creating that folder has to fail.
    ASSERT_TRUE(QDir().mkpath(QFileInfo(configFolder).absolutePath()));
    QFile blocker(configFolder);
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    MyHomePage home;
    home.show();
    launch(home);

    QDialog *dialog = stopUntilForcedEndIsOffered(home);
    ASSERT_TRUE(dialog);
    QAbstractButton *enable = visibleButton(dialog, QStringLiteral("Enable RCON for the Next Start"));
    ASSERT_TRUE(enable);
    QTest::mouseClick(enable, Qt::LeftButton);
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return labelsOf(dialog).contains(QStringLiteral("could not be created")); }, 10000))
        << labelsOf(dialog).toStdString();
    // The failed try leaves the button enabled, and the same button is pressed again below.
    EXPECT_TRUE(enable->isEnabled());

    // With the file out of the way the second try can make the folder, and the settings start from
    // nothing, which is why the default port is expected.
    ASSERT_TRUE(QFile::remove(configFolder));
    QTest::mouseClick(enable, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return labelsOf(dialog).contains(QStringLiteral("RCON is enabled")); }, 10000))
        << labelsOf(dialog).toStdString();
    EXPECT_TRUE(settingsText().contains(QStringLiteral("RCONPort = 27020"))) << settingsText().toStdString();
    endByForce(home.processes());
}

TEST_F(ServerControlTest, ALongInstallPathIsCutInTheMiddleOfItsRowAndWidensNothing)
{
    FakeChild child;
    const QString steamcmd = child.directory() + QStringLiteral("/steamcmd.exe");
    FakeChild::installAt(steamcmd);
    ProcessRegistry processes;
    ProcessStatusView view(processes);
    auto *run = new ProcessRun({steamcmd.toStdString(), {}});
    run->setParent(&processes);
    run->start();
    // The path has 3 + 200 + 7 = 210 characters. Its long middle is one repeated letter, so any
    // cut falls between two x's while the drive and the last folder can still be told.
    const std::string longDir = "C:\\" + std::string(200, 'x') + "\\server";
    processes.add(run, ProcessRegistry::Kind::SteamCmd, longDir);
    // The row is examined after the run has ended, so its text settles on ": ended " and no longer
    // changes.
    ASSERT_TRUE(QTest::qWaitFor([run] { return !run->isRunning(); }, 10000));
    view.show();

    ASSERT_TRUE(QTest::qWaitFor([&view] { return labelsOf(&view).contains(QStringLiteral(": ended ")); }, 5000));
    const QString row = labelsOf(&view);
    // The three checks together place the cut: the start of the path is there, the ellipsis stands
    // between two x's, and the end is there too.
    EXPECT_TRUE(row.contains(QStringLiteral("SteamCMD (C:\\xxx"))) << row.toStdString();
    EXPECT_TRUE(row.contains(QStringLiteral("x…x"))) << row.toStdString();
    EXPECT_TRUE(row.contains(QStringLiteral("xx\\server): ended "))) << row.toStdString();
    // The smallest width the view asks for must not grow with the path, or one long path would
    // widen the whole window.
    EXPECT_LT(view.minimumSizeHint().width(), 640);
    EXPECT_EQ(view.findChild<QLabel *>()->toolTip(), QString::fromStdString(longDir));
}

// The minutes a server has been starting are counted on the clock the
// registry stamps its states with, as its history counts them.
TEST_F(ServerControlTest, AStartingServersRowCountsItsMinutesOnTheRegistrysClock)
{
    const QDateTime start(QDate(2026, 12, 14), QTime(4, 0));
    ManualClock clock{Clock::TimePoint(std::chrono::milliseconds(start.toMSecsSinceEpoch()))};
    ProcessRegistry processes;
    // Registry and run are given the same clock. If one of them read the system's time, the
    // minutes would be counted between two different times.
    processes.setClock(clock);
    ProcessStatusView view(processes);
    auto *run = new ProcessRun(CommandLine{HARBRIX_FAKE_SERVER, {}}, ProcessOutput::Pipe, clock);
    run->setParent(&processes);
    run->start();
    const int id = processes.add(run, ProcessRegistry::Kind::Server, installDir().toStdString());
    view.show();

    // Seven minutes pass on the clock alone, without waiting. The server was added before this, so
    // its start is stamped with the old time.
    clock.advance(7min);
    // Any change lays the rows out again.
    processes.describe(id, QStringLiteral("TheIsland_WP"));

    // From 4:00 to 4:07 makes "7 min". The bracket holds the text given to describe().
    EXPECT_TRUE(QTest::qWaitFor(
        [&view] { return labelsOf(&view).contains(QStringLiteral("[TheIsland_WP]: Starting… (7 min)")); }, 5000))
        << labelsOf(&view).toStdString();
    endByForce(processes);
}

TEST_F(ServerControlTest, TheLogViewShowsABoundedPieceOfEndlessLines)
{
    const QString log = installDir() + QStringLiteral("/ShooterGame/Saved/Logs/ShooterGame.log");
    ASSERT_TRUE(QDir().mkpath(QFileInfo(log).absolutePath()));
    // Creates an empty log; the temporary file object closes it at the end of the statement. The
    // view's start position is then taken from that empty file, so what is written later counts as
    // new.
    QFile(log).open(QIODevice::WriteOnly);
    ServerLogView view(QStringLiteral("log"), log, FilePosition::of(log), nullptr);
    view.show();
    QFile file(log);
    ASSERT_TRUE(file.open(QIODevice::Append));
    // One line of 4 MiB without a break, then a short one. Read whole, the first would fill the
    // view and slow it down.
    file.write(QByteArray(4 * 1024 * 1024, 'x') + "\nthe newest line\n");
    file.close();

    // The newest line has to arrive even though the one before it is too long to be shown in full.
    ASSERT_TRUE(QTest::qWaitFor([&view] { return view.text().endsWith(QStringLiteral("the newest line")); }, 20000));
    // Under 1 MiB of text for more than 4 MiB written, so the long line was cut and not kept.
    EXPECT_LT(view.text().size(), 1024 * 1024);
}

#if defined(Q_OS_LINUX)
// A log window left open on a quiet server must not wake the application.
TEST_F(ServerControlTest, AnOpenLogWindowOnAQuietLogWakesNothing)
{
    const QString log = installDir() + QStringLiteral("/ShooterGame/Saved/Logs/ShooterGame.log");
    ASSERT_TRUE(QDir().mkpath(QFileInfo(log).absolutePath()));
    QFile(log).open(QIODevice::WriteOnly);
    ServerLogView view(QStringLiteral("log"), log, FilePosition::of(log), nullptr);
    view.show();
    // Showing a window causes events of its own, so the count starts only after the window is on
    // the screen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));

    const long wakeUps = wakeUpsWhileTheEventLoopRuns(std::chrono::seconds(2));
    // A negative count would slip under the upper limit below and let the test pass without having
    // measured anything.
    ASSERT_GE(wakeUps, 0);
    // Showing new lines every 100 ms whether there are any would be twenty.
    EXPECT_LE(wakeUps, 4);
}
#endif

}  // namespace
