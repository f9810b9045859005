// The remote console window of a ready server whose players the notifications
// watch: it shows what that watch finds, as the clock brings each question,
// instead of asking the server a second time.
#include "app/server_console_window.h"
#include "server/notifications.h"
#include "server/player_watch.h"
#include "support/scheduled_fake_server.h"

#include <QNetworkAccessManager>
#include <QTest>
#include <QTreeWidget>

namespace {

// One entry of the fake server's player list: the name, a comma, then the id. The window is
// expected to show only the part before the comma, so this entry appears as "Alice".
const QString kAlice = QStringLiteral("Alice,0002b9a6c2514a4b8e0a9f1e5c3d7a21");
const QString kBob = QStringLiteral("Bob,00020f3e4d5c6b7a8f9e0d1c2b3a4f5e");

class ConsoleWindowPlayersTest : public ScheduledFakeServer {
protected:
    void TearDown() override
    {
        // The window goes before the base class tears down what it was built on. A test that has
        // already deleted it leaves the QPointer null, and deleting null does nothing.
        delete window;
        ScheduledFakeServer::TearDown();
    }

    QStringList shownPlayers() const
    {
        QStringList names;
        auto *list = window->findChild<QTreeWidget *>(QStringLiteral("playerList"));
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            names.append(list->topLevelItem(i)->text(0));
        return names;
    }

    QNetworkAccessManager network;
    // The initializer uses network, so this member has to stay declared after it: members are
    // initialised in declaration order.
    Notifications *notifications = new Notifications(registry, network, &registry);
    QPointer<ServerConsoleWindow> window;
};

TEST_F(ConsoleWindowPlayersTest, FollowsThePlayersTheNotificationsWatch)
{
    NotificationChoices nothingTold;
    notifications->setChoices(nothingTold);
    setPlayersOnline({kAlice});
    ProcessRegistry::ServerLaunch launch;
    launch.start = [this] { return startServer(); };
    registry.addServer(startServer(), installDir(), std::move(launch));
    ASSERT_TRUE(QTest::qWaitFor([this] { return owner().state() == ServerState::Ready; }, 10000));

    window = new ServerConsoleWindow(registry, installDir());
    window->show();
    ASSERT_TRUE(QTest::qWaitFor([this] { return notifications->playersOf(installDir()) != nullptr; }, 5000))
        << "an open window does not have the players watched";
    ASSERT_TRUE(QTest::qWaitFor([this] { return shownPlayers() == QStringList{"Alice"}; }, 10000));

    setPlayersOnline({kBob});
    // The advance has to find a wait already pending. Moving the clock before the next question is
    // scheduled could leave that question still to come, with Alice shown until the time-out.
    ASSERT_TRUE(QTest::qWaitFor([this] { return clock.nextWait().has_value(); }, 10000));
    clock.advance(PlayerWatch::kInterval);
    ASSERT_TRUE(QTest::qWaitFor([this] { return shownPlayers() == QStringList{"Bob"}; }, 10000))
        << shownPlayers().join(',').toStdString();

    // Deleted here rather than in TearDown, because the end of the watch is itself what is checked
    // next.
    delete window;
    ASSERT_TRUE(QTest::qWaitFor([this] { return notifications->playersOf(installDir()) == nullptr; }, 5000))
        << "the players are still watched once the window has closed";
}

}  // namespace
