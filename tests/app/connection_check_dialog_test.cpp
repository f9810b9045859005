// The connection check's dialog, offscreen, against the fake server and a
// fake router: each line's state and fix as the host sees them, the join
// details on the clipboard, and a fix that goes on when the dialog closes.
#include "app/connection_check_dialog.h"

#include "app/home_page.h"
#include "console/application_console.h"
#include "hosting/connection_check.h"
#include "hosting/router_forwards.h"
#include "preferences/memory_preference_store.h"
#include "preferences/preference_keys.h"
#include "preferences/preference_store.h"
#include "support/eventually.h"
#include "support/fake_router.h"
#include "support/home_page_driver.h"
#include "support/loaded_preference_store.h"
#include "support/scheduled_fake_server.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QMutex>
#include <QPushButton>
#include <QSignalSpy>
#include <QUdpSocket>

#include <gtest/gtest.h>

namespace {

using Item = ConnectionCheck::Item;

// A firewall without a rule for the server until one is added.
class ClosedFirewall final : public WindowsFirewall {
public:
    // Takes the same lock as allowGamePort, so a reading on one thread sees either the state
    // before the rule or after it. The mutex is mutable because reading is const.
    FirewallReading read(const FirewallQuestion &) const override
    {
        const QMutexLocker lock(&m_mutex);
        FirewallReading reading;
        reading.gamePort = m_allowed ? FirewallVerdict::Allowed : FirewallVerdict::NotAllowed;
        return reading;
    }
    Result<Done> allowGamePort(const FirewallQuestion &) override
    {
        const QMutexLocker lock(&m_mutex);
        m_allowed = true;
        return Done{};
    }

private:
    mutable QMutex m_mutex;
    bool m_allowed = false;
};

// Runs the dialog against a started fake server, a closed firewall and a fake router. SetUp builds
// them in the order they depend on each other: port, settings, server, check, dialog.
class ConnectionCheckDialogTest : public ScheduledFakeServer {
protected:
    void SetUp() override
    {
        ScheduledFakeServer::SetUp();
        QUdpSocket probe;
        // Binding to port 0 lets the system pick a free port. The probe is closed again so that
        // the fake server can take that port.
        ASSERT_TRUE(probe.bind(QHostAddress::AnyIPv4, 0));
        gamePort = probe.localPort();
        probe.close();
        ServerSettings server(store, firstServerId);
        server.appInstallDir(installDir());
        server.gamePort(gamePort);
        QFile settings(dir.path() + QStringLiteral("/ShooterGame/Saved/Config/WindowsServer/GameUserSettings.ini"));
        ASSERT_TRUE(settings.open(QIODevice::Append));
        // Appended, so the first line falls into whichever section the file ended in, while the
        // session name gets a section header of its own.
        settings.write("ServerPassword=friends-only\n[SessionSettings]\nSessionName=Island of Friends\n");
        settings.close();
        // Set before startServer(), since a process gets its environment when it starts.
        qputenv("FAKE_SERVER_GAME_PORT", QByteArray::number(gamePort));
        ProcessRegistry::ServerLaunch launch;
        launch.start = [this] { return startServer(); };
        registry.addServer(startServer(), installDir(), std::move(launch));
        // The check is made only once the server is ready; made earlier, its first findings could
        // be those of a server still starting.
        ASSERT_TRUE(QTest::qWaitFor([&] { return owner().state() == ServerState::Ready; }, 20000));
        check = new ConnectionCheck(registry, store, firstServerId,
                                    {std::make_shared<ClosedFirewall>(), router.rootDescriptionUrl()}, &registry);
        dialog = new ConnectionCheckDialog(*check);
        dialog->show();
    }

    void TearDown() override
    {
        // A dialog that closing has already deleted leaves the pointer null, and deleting null
        // does nothing.
        delete dialog.data();
        qunsetenv("FAKE_SERVER_GAME_PORT");
        ScheduledFakeServer::TearDown();
    }

    // The dialog's widgets are named by a prefix and the item's number, so the item numbered 0 has
    // "connectionState0". The result is null when there is no such widget, and stateOf and its
    // callers use it unchecked.
    template <typename Widget> Widget *part(const char *name, Item item) const
    {
        return dialog->findChild<Widget *>(QStringLiteral("%1%2").arg(QLatin1String(name)).arg(int(item)));
    }
    // Reads the state from the label's dynamic property, so these tests do not hang on the wording
    // or the look of a line.
    QString stateOf(Item item) const { return part<QLabel>("connectionState", item)->property("state").toString(); }
    QPushButton *fixOf(Item item) const { return part<QPushButton>("connectionFix", item); }

    quint16 gamePort = 0;
    MemoryPreferenceStore store;
    FakeRouter router{QStringLiteral("203.0.113.7")};
    // Both are guarded pointers because closing the dialog can end them before TearDown; a test
    // below waits for the check to become null.
    QPointer<ConnectionCheck> check;
    QPointer<ConnectionCheckDialog> dialog;
};

TEST_F(ConnectionCheckDialogTest, ShowsEachLineWithItsStateAndFix)
{
    // Only this line is waited for. The others are read straight after it, so the test relies on
    // their being settled once Finding has passed.
    ASSERT_TRUE(
        eventuallyEquals([&] { return stateOf(Item::Finding); }, QStringLiteral("passed"), std::chrono::seconds(20)));
    EXPECT_EQ(stateOf(Item::Listening), QStringLiteral("passed"));
    EXPECT_EQ(stateOf(Item::Firewall), QStringLiteral("failed"));
    EXPECT_EQ(stateOf(Item::Router), QStringLiteral("failed"));
    EXPECT_EQ(stateOf(Item::Build), QStringLiteral("couldNotTell"));
    EXPECT_TRUE(fixOf(Item::Firewall)->isVisible());
    EXPECT_EQ(fixOf(Item::Firewall)->text(), QStringLiteral("Allow in Windows Firewall"));
    EXPECT_EQ(fixOf(Item::Router)->text(), QStringLiteral("Forward on the Router"));
    EXPECT_FALSE(fixOf(Item::Listening)->isVisible());
    // The name comes from the settings file written in SetUp, so this also shows that the file was
    // read.
    EXPECT_TRUE(labelsOf(dialog).contains(QStringLiteral("Island of Friends")));
}

TEST_F(ConnectionCheckDialogTest, AppliesAFixAndShowsTheCheckAgain)
{
    ASSERT_TRUE(
        eventuallyEquals([&] { return stateOf(Item::Firewall); }, QStringLiteral("failed"), std::chrono::seconds(20)));
    // The state can turn to failed while the button is still disabled, and click() on a disabled
    // button does nothing, so being enabled is waited for separately.
    ASSERT_TRUE(eventuallyEquals([&] { return fixOf(Item::Firewall)->isEnabled(); }, true, std::chrono::seconds(20)));
    fixOf(Item::Firewall)->click();
    // Read with no wait after the click: starting one fix has to disable the other at once, so
    // that two never run together.
    EXPECT_FALSE(fixOf(Item::Router)->isEnabled());
    ASSERT_TRUE(
        eventuallyEquals([&] { return stateOf(Item::Firewall); }, QStringLiteral("passed"), std::chrono::seconds(20)));
    ASSERT_TRUE(eventuallyEquals([&] { return fixOf(Item::Router)->isEnabled(); }, true, std::chrono::seconds(20)));
    fixOf(Item::Router)->click();
    // The same button forwards and removes, and its text tells which comes next. The wait is on
    // the text, as the click returns before the router has answered.
    ASSERT_TRUE(eventuallyEquals([&] { return fixOf(Item::Router)->text(); }, QStringLiteral("Remove"),
                                 std::chrono::seconds(20)))
        << labelsOf(dialog).toStdString();
    EXPECT_EQ(stateOf(Item::Router), QStringLiteral("passed"));
    ASSERT_TRUE(eventuallyEquals([&] { return fixOf(Item::Router)->isEnabled(); }, true, std::chrono::seconds(20)));
    // Second press of the same button, now as Remove: the text has to go back and the router must
    // hold no mapping at the end.
    fixOf(Item::Router)->click();
    ASSERT_TRUE(eventuallyEquals([&] { return fixOf(Item::Router)->text(); }, QStringLiteral("Forward on the Router"),
                                 std::chrono::seconds(20)));
    EXPECT_TRUE(router.mappings().isEmpty());
}

TEST_F(ConnectionCheckDialogTest, CopiesTheJoinDetailsWithoutThePassword)
{
    // The button pressed below belongs to this line, and the outside address it copies is known
    // only once the line has passed.
    ASSERT_TRUE(
        eventuallyEquals([&] { return stateOf(Item::Finding); }, QStringLiteral("passed"), std::chrono::seconds(20)));
    fixOf(Item::Finding)->click();
    const QString copied = QApplication::clipboard()->text();
    EXPECT_TRUE(copied.contains(QStringLiteral("Island of Friends")));
    EXPECT_TRUE(copied.contains(QStringLiteral("203.0.113.7")));
    EXPECT_TRUE(copied.contains(QString::number(gamePort)));
    // The password was written to the server's settings file in SetUp, so the check could have
    // read it; the copied text must still leave it out.
    EXPECT_FALSE(copied.contains(QStringLiteral("friends-only")));
}

TEST_F(ConnectionCheckDialogTest, AForwardGoesOnWhenTheDialogCloses)
{
    ASSERT_TRUE(
        eventuallyEquals([&] { return stateOf(Item::Router); }, QStringLiteral("failed"), std::chrono::seconds(20)));
    ASSERT_TRUE(eventuallyEquals([&] { return fixOf(Item::Router)->isEnabled(); }, true, std::chrono::seconds(20)));
    fixOf(Item::Router)->click();
    // Closes right after the click, without processing events in between, so that the forward is
    // still under way when the dialog goes.
    dialog->close();
    // The check outlives the dialog until the forward is done and then goes itself. Its end is
    // therefore the sign that the router and the store can be read.
    ASSERT_TRUE(eventuallyEquals([&] { return check.isNull(); }, true, std::chrono::seconds(20)));
    EXPECT_TRUE(router.mappings().contains(QStringLiteral("%1/UDP").arg(gamePort)));
    // The forward must also be remembered in the preferences, or a later session could not tell
    // that this mapping is its own to remove.
    EXPECT_EQ(parseRouterForwards(ServerSettings(store, firstServerId).routerForwards()).size(), 1u);
}

// From the home screen, the check runs against the host's own settings: the
// running server's row, and the chosen server's button when it is stopped.
class ConnectionCheckFromHomeTest : public ScheduledFakeServer {
protected:
    void SetUp() override
    {
        ScheduledFakeServer::SetUp();
        // The home screen reads the process-wide store, unlike the fixture above with its own
        // in-memory one, so what is written here has to be undone in TearDown.
        ServerSettings server(loadedPreferenceStore(), firstServerId);
        server.appInstallDir(installDir());
        server.gamePort(gamePort);
        home.setConnectionCheckMeans({std::make_shared<ClosedFirewall>(), router.rootDescriptionUrl()});
        home.show();
        ASSERT_TRUE(eventuallyEquals([&] { return home.hasSettingsService(); }, true));
    }

    void TearDown() override
    {
        qunsetenv("FAKE_SERVER_GAME_PORT");
        ScheduledFakeServer::TearDown();
        // The process's store is every test's: the next one finds the server as it was.
        for (const std::string_view key : {preference_keys::appInstallDir.name, preference_keys::gamePort.name,
                                           preference_keys::routerForwards.name})
            loadedPreferenceStore().remove(serverKey(firstServerId, key));
    }

    // Gives an empty string while the dialog or its label does not exist yet, so that the tests
    // can poll it from the moment of the click. The 0 is the item number of the listening line.
    QString listeningFinding() const
    {
        const QDialog *dialog = shownDialog(&home, QStringLiteral("connectionCheckDialog"));
        const auto *finding = dialog ? dialog->findChild<QLabel *>(QStringLiteral("connectionFinding0")) : nullptr;
        return finding ? finding->text() : QString();
    }

    // Spreads test processes running side by side over the ports 7777 to 27776: process 43210 gets
    // 7777 + 3210 = 10987. The port is not probed for being free.
    quint16 gamePort = 7777 + quint16(QCoreApplication::applicationPid() % 20000);
    FakeRouter router{QStringLiteral("203.0.113.7")};
    // Declared before the home screen, which is constructed with it, and so destroyed after it.
    ApplicationConsole console;
    MyHomePage home{registry, console};
};

TEST_F(ConnectionCheckFromHomeTest, ChecksTheRunningServerFromItsRow)
{
    qputenv("FAKE_SERVER_GAME_PORT", QByteArray::number(gamePort));
    ProcessRegistry::ServerLaunch launch;
    launch.start = [this] { return startServer(); };
    registry.addServer(startServer(), installDir(), std::move(launch));
    ASSERT_TRUE(eventuallyEquals([&] { return owner().state(); }, ServerState::Ready, std::chrono::seconds(20)));
    QPushButton *rowButton = nullptr;
    // The assignment inside the condition is intended: it keeps the button for the click below as
    // soon as the row has one.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return (rowButton = home.findChild<QPushButton *>(QStringLiteral("checkConnectionButton"))); }, 5000));
    rowButton->click();
    ASSERT_TRUE(eventuallyEquals([&] { return listeningFinding(); },
                                 QStringLiteral("The server listens on UDP port %1.").arg(gamePort),
                                 std::chrono::seconds(20)));
}

// Nothing is added to the registry here, so the check starts from the chosen server's button and
// has to report a stopped server rather than wait for one.
TEST_F(ConnectionCheckFromHomeTest, ChecksAStoppedServerWithWhatCanBeCheckedThen)
{
    auto *button = home.findChild<QPushButton *>(QStringLiteral("checkChosenServerConnectionButton"));
    ASSERT_TRUE(button);
    button->click();
    ASSERT_TRUE(eventuallyEquals([&] { return listeningFinding(); }, QStringLiteral("The server does not run."),
                                 std::chrono::seconds(20)));
}

}  // namespace
