// A server left running when Harbrix last quit is found when it starts again,
// and is shown and stopped as if this run had started it.
#include "app/home_page.h"
#include "app/my_app.h"
#include "hosting/running_server_discovery.h"
#include "preferences/settings_service.h"
#include "server/activity_history.h"
#include "server/process_registry.h"
#include "server/process_run.h"
#include "server/server_owner.h"
#include "ui/navigation_stack.h"

#include "support/detached_fake_server.h"
#include "support/home_page_driver.h"

#include <QAbstractButton>
#include <QDialog>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

// Points the first stored server at the folder of the detached fake server, so discovery has a
// setting that leads to it. The base is set up first and torn down last, which keeps that folder's
// fixture in place around the settings work.
class RunningServerDiscovery : public DetachedFakeServer {
protected:
    void SetUp() override
    {
        DetachedFakeServer::SetUp();
        SettingsService settings(loadedPreferenceStore());
        settings.server(firstServerId).appInstallDir(installDir());
        settings.server(firstServerId).noBattlEye(false);
    }

    void TearDown() override
    {
        SettingsService settings(loadedPreferenceStore());
        // Tests here store extra servers, which would otherwise be looked for by later tests using
        // the same store.
        for (const ServerId id : settings.serverIds())
            settings.removeServer(id);
        settings.server(firstServerId).appInstallDir("");
        DetachedFakeServer::TearDown();
    }
};

TEST_F(RunningServerDiscovery, AServerRunningAtTheStartIsShownReadyAndStopsSafely)
{
    // Started before the app exists, so the app can only find this process, not have launched it.
    ASSERT_TRUE(startDetached());
    MyApp app;
    app.setServerStopLimits({{5s, 5s, 200ms}, 20s});
    app.show();
    ProcessRegistry &processes = app.processes();
    // Discovery finishes while events are processed, so the count is polled instead of read
    // straight after show().
    ASSERT_TRUE(QTest::qWaitFor([&processes] { return processes.runningServers().size() == 1; }, 10000));
    const ProcessRegistry::Entry *entry = processes.entry(processes.runningServers().front());
    ASSERT_TRUE(entry && entry->run);
    // Marks a run that was attached to a process already there, as opposed to one started through
    // start().
    EXPECT_TRUE(entry->run->isAdopted());
    EXPECT_EQ(entry->startedWith, QStringLiteral("found running when Harbrix started"));
    const ServerOwner *owner = processes.ownerOf(installDir());
    ASSERT_TRUE(owner);
    EXPECT_TRUE(QTest::qWaitFor([owner] { return owner->state() == ServerState::Ready; }, 10000))
        << owner->reason().toStdString();
    EXPECT_EQ(processes.history().of(installDir()).back().what, QStringLiteral("Found running"));

    // Found once: a second look finds it followed already.
    EXPECT_EQ(followServersRunningNow(processes, SettingsService(loadedPreferenceStore()), nullptr, {}), 0);

    auto *home = qobject_cast<MyHomePage *>(app.navigation().top());
    ASSERT_TRUE(home);
    home->setServerStopLimits({{5s, 5s, 200ms}, 20s});
    QAbstractButton *stop = buttonLabelled(home, QStringLiteral("Stop"));
    // Looked up afresh on each try, because the button may be missing or replaced until the page
    // has caught up with the found server.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return (stop = buttonLabelled(home, QStringLiteral("Stop"))) && stop->isVisible(); }, 5000));
    EXPECT_TRUE(buttonLabelled(home, QStringLiteral("Follow Log")));
    QTest::mouseClick(stop, Qt::LeftButton);
    ASSERT_TRUE(shownDialog(home, QStringLiteral("stopServerDialog")));
    ASSERT_TRUE(QTest::qWaitFor([&processes] { return !processes.hasRunning(); }, 30000));
    // The order matters: the world is saved before the server is told to exit. Player list queries
    // are left out, as their number depends on timing.
    EXPECT_EQ(commandsBesidesPlayerLists(), (QStringList{"SaveWorld", "DoExit"}));
    // Asks about the process itself, since the registry could drop its entry while the server
    // lived on.
    EXPECT_FALSE(processRuns(processId));
    EXPECT_EQ(owner->state(), ServerState::Stopped);
}

TEST_F(RunningServerDiscovery, EveryStoredServerRunningAtTheStartIsFoundWithAnOwnerOfItsOwn)
{
    ASSERT_TRUE(startDetached());
    ASSERT_TRUE(startOtherDetached());
    SettingsService settings(loadedPreferenceStore());
    settings.addServer(other->installDir());
    // A second name for the first server's folder, which runs one server all the same.
    settings.addServer(installDir() + "/");

    // Three stored servers now name two folders: the first server's, the other one's, and the
    // first again with a slash at its end.
    MyApp app;
    app.setServerStopLimits({{5s, 5s, 200ms}, 20s});
    app.show();
    ProcessRegistry &processes = app.processes();
    // Expects 2, not 3: the two spellings of the first folder must come down to one server.
    ASSERT_TRUE(QTest::qWaitFor([&processes] { return processes.runningServers().size() == 2; }, 10000));
    const ServerOwner *first = processes.ownerOf(installDir());
    const ServerOwner *second = processes.ownerOf(other->installDir());
    ASSERT_TRUE(first && second);
    EXPECT_NE(first, second);
    for (const ServerOwner *owner : {first, second})
        EXPECT_TRUE(QTest::qWaitFor([owner] { return owner->state() == ServerState::Ready; }, 10000))
            << owner->reason().toStdString();
    const ProcessRun *otherRun = processes.serverRunningIn(other->installDir());
    ASSERT_TRUE(otherRun);
    EXPECT_TRUE(otherRun->isAdopted());
    EXPECT_EQ(processes.history().of(other->installDir()).back().what, QStringLiteral("Found running"));

    // Both are followed already, so looking again adds nothing, even with the doubled folder still
    // stored.
    EXPECT_EQ(followServersRunningNow(processes, settings, nullptr, {}), 0);
    EXPECT_EQ(processes.runningServers().size(), 2);
}

// Following a found server arms its crash restarts and schedule, which must
// not act on a world that a restore holds: it is followed once the restore has ended.
TEST_F(RunningServerDiscovery, AServerFoundWhileItsWorldIsRestoredIsFollowedOnceTheRestoreHasEnded)
{
    ASSERT_TRUE(startDetached());
    // A bare registry stands in for the app, so nothing looks for servers until the test does so
    // with the restore already holding the world.
    ProcessRegistry processes;
    Result<std::unique_ptr<WorldHold>> restore = processes.beginRestore(installDir());
    ASSERT_TRUE(restore) << restore.failure().reason.toStdString();

    // Returns 1 although nothing is followed yet: a server that has to wait for a restore counts
    // as found.
    EXPECT_EQ(followServersRunningNow(processes, SettingsService(loadedPreferenceStore()), nullptr, {}), 1);

    EXPECT_TRUE(processes.runningServers().isEmpty());
    // The owner exists before any run is filed under it, which gives the notice about the delay a
    // place to be shown.
    const ServerOwner *owner = processes.ownerOf(installDir());
    ASSERT_TRUE(owner);
    EXPECT_TRUE(owner->notice().contains(QStringLiteral("it is followed once the restore has ended")))
        << owner->notice().toStdString();

    // Following happens within release(), so the checks below need no wait.
    restore.value()->release();
    ASSERT_EQ(processes.runningServers().size(), 1);
    const ProcessRegistry::Entry *entry = processes.entry(processes.runningServers().front());
    ASSERT_TRUE(entry && entry->run);
    EXPECT_TRUE(entry->run->isAdopted());
    EXPECT_EQ(entry->startedWith, QStringLiteral("found running when Harbrix started"));
}

TEST_F(RunningServerDiscovery, AServerWhoseFolderAnotherReachesThroughALinkIsFollowedOnce)
{
#if defined(Q_OS_WIN)
    GTEST_SKIP() << "QFile::link makes shortcuts on Windows, not links the file system follows.";
#endif
    ASSERT_TRUE(startDetached());
    QTemporaryDir links;
    const std::string link = (links.path() + QStringLiteral("/world-link")).toStdString();
    // The link leads to the server's own folder, so the two stored paths differ as text but reach
    // the same files.
    ASSERT_TRUE(QFile::link(dir.path(), QString::fromStdString(link)));
    SettingsService settings(loadedPreferenceStore());
    settings.addServer(link);

    MyApp app;
    app.setServerStopLimits({{5s, 5s, 200ms}, 20s});
    ProcessRegistry &processes = app.processes();
    // The window is never shown in this test, so discovery must not depend on show().
    ASSERT_TRUE(QTest::qWaitFor([&processes] { return processes.runningServers().size() == 1; }, 10000));
    EXPECT_EQ(followServersRunningNow(processes, settings, nullptr, {}), 0);
    EXPECT_EQ(processes.runningServers().size(), 1);
    // Compares the owners themselves: two owners for one folder could each try to restart or stop
    // the same server.
    EXPECT_EQ(processes.ownerOf(link), processes.ownerOf(installDir()));
}

}  // namespace
