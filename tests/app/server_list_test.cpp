// The home screen's list of the host's servers: every action of the screen is
// for the chosen server, a server is added from an existing install or as a
// new one, and one that is not the first is removed after a confirmation.
#include "app/add_server_dialog.h"
#include "hosting/command_runner.h"
#include "app/home_page.h"
#include "app/install_dialog.h"
#include "app/my_app.h"
#include "game_config/game_settings_page.h"
#include "preferences/preference_keys.h"
#include "preferences/preference_store.h"
#include "settings_page/settings_page.h"
#include "preferences/settings_service.h"
#include "server/process_registry.h"
#include "server/process_run.h"
#include "ui/directory_field.h"
#include "ui/navigation_stack.h"

#include "support/fake_child_control.h"
#include "support/home_page_driver.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Drives the home screen, its dialogs and its settings pages through their real widgets, then
// checks the outcome both on the screen and in the stored preferences. The fixture resets the
// stored servers before and after each test, gives the first server a directory and hands out
// fresh settings objects to read back what the screen wrote. Programs are never the real server: a
// fake child stands in, records its arguments and can be told to stay running. A home screen loads
// its store asynchronously, so each test waits for that before it touches a widget.
const QString kServerBelowInstallDir = QStringLiteral("/ShooterGame/Binaries/Win64/ArkAscendedServer.exe");

// Members are built before SetUp, so the temporary folder exists when firstDir() is stored. The
// two server directories are only paths below it: neither is created unless a test installs the
// fake child there.
class ServerListTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Runs before the first server's directory is set, because forgetServers() ends by
        // emptying that directory.
        forgetServers();
        SettingsService settings(loadedPreferenceStore());
        settings.commandPath("");
        settings.server(firstServerId).appInstallDir(firstDir().toStdString());
        settings.server(firstServerId).noBattlEye(false);
    }

    void TearDown() override { forgetServers(); }

    // Puts the stored preferences back to one server without values. The tests share these
    // preferences, so a server, a choice or a cluster left by one test would change what the next
    // one counts.
    static void forgetServers()
    {
        PreferenceStore &store = loadedPreferenceStore();
        SettingsService settings(store);
        // The loop passes the first server's id as well, yet the tests expect that id to be listed
        // afterwards. What it may still hold is therefore cleared by key below, and its directory
        // by an empty value.
        for (const ServerId id : settings.serverIds())
            settings.removeServer(id);
        for (std::string_view key :
             {preference_keys::chosenServer.name, preference_keys::serverMap.name, preference_keys::maxPlayers.name,
              preference_keys::serverName.name, preference_keys::clusterEnabled.name, preference_keys::clusterId.name,
              preference_keys::clusterFolder.name})
            store.remove(key);
        settings.server(firstServerId).appInstallDir("");
    }

    QString firstDir() const { return dirs.path() + QStringLiteral("/first"); }
    QString secondDir() const { return dirs.path() + QStringLiteral("/second"); }

    // Makes a new service over the shared store at each call, so a check reads what is stored at
    // that moment. The service is a temporary: settings().server(id) may be kept only because
    // ServerSettings does not need the service object afterwards.
    SettingsService settings() const { return SettingsService(loadedPreferenceStore()); }

    // A home screen whose store has loaded.
    static void waitForStore(const MyHomePage &home)
    {
        // A fatal assertion leaves only this helper, not the test that called it. Callers
        // therefore wrap the call in ASSERT_NO_FATAL_FAILURE, or they would go on with a screen
        // that is not ready.
        ASSERT_TRUE(QTest::qWaitFor([&home] { return home.hasSettingsService(); }, 5000));
    }

    static QComboBox *serverList(const QWidget &home)
    {
        return home.findChild<QComboBox *>(QStringLiteral("serverList"));
    }

    // Chooses an entry as a user would. Wrap calls in ASSERT_NO_FATAL_FAILURE, since a name that
    // is not in the list ends only this helper.
    static void choose(QWidget &home, const QString &name)
    {
        QComboBox *list = serverList(home);
        const int index = list->findText(name);
        ASSERT_GE(index, 0) << name.toStdString();
        list->setCurrentIndex(index);
        // setCurrentIndex() does not emit activated(), which Qt keeps for a choice by the user, so
        // the signal is sent by hand.
        emit list->activated(index);
    }

    // Fills in "Add Server…" and presses Add; the dialog, still showing when it refused.
    static QDialog *addThroughDialog(MyHomePage &home, const QString &name, const QString &installDir, bool installed)
    {
        buttonLabelled(&home, QStringLiteral("Add Server…"))->click();
        QDialog *dialog = shownDialog(&home, QStringLiteral("addServerDialog"));
        if (!dialog) {
            // A null result also means that the server was accepted, so a missing dialog has to be
            // recorded as a failure here. ASSERT_TRUE cannot be used in a function that returns a
            // value.
            ADD_FAILURE() << "no Add Server dialog";
            return nullptr;
        }
        dialog->findChild<QLineEdit *>(QStringLiteral("newServerNameField"))->setText(name);
        dialog->findChild<QLineEdit *>(QStringLiteral("newServerInstallDirField"))->setText(installDir);
        // One of the two options is clicked in either case, so the outcome does not depend on
        // which one the dialog preselects.
        buttonLabelled(dialog, installed ? AddServerDialog::tr("A server is installed in this directory already")
                                         : AddServerDialog::tr("Install a new server into this directory"))
            ->click();
        buttonLabelled(dialog, QStringLiteral("Add"))->click();
        // Looked up again after Add instead of returning the earlier pointer: an accepted dialog
        // is no longer shown and gives null, a refused one is found again with its error.
        return shownDialog(&home, QStringLiteral("addServerDialog"));
    }

    QTemporaryDir dirs;
    FakeChild child;
};

// Follows one added server from the dialog to a run and on to a second home screen. The fake
// server is installed only in the second directory, so a run that used the first server's values
// could not succeed.
TEST_F(ServerListTest, AnAddedServerIsChosenAndRunsFromItsOwnDirectoryWithItsOwnValues)
{
    FakeChild::installAt(secondDir() + kServerBelowInstallDir);
    MyHomePage home;
    home.show();
    ASSERT_NO_FATAL_FAILURE(waitForStore(home));
    EXPECT_EQ(serverList(home)->currentText(), QStringLiteral("Server 1"));

    EXPECT_EQ(addThroughDialog(home, QStringLiteral("Ragnarok"), secondDir(), true), nullptr);
    ASSERT_EQ(settings().serverIds().size(), 2u);
    // A new server is expected at the end of the list, after the first one.
    const ServerId added = settings().serverIds().back();
    EXPECT_EQ(home.chosenServer(), added);
    EXPECT_EQ(serverList(home)->currentText(), QStringLiteral("Ragnarok"));
    ServerSettings server = settings().server(added);
    EXPECT_EQ(server.appInstallDir(), secondDir().toStdString());
    // Written straight to the store while the home screen is open, so the run below has to read
    // the values when it starts.
    server.serverMap("Ragnarok_WP");
    server.maxPlayers(50);

    QTest::mouseClick(buttonLabelled(&home, QStringLiteral("Run Server")), Qt::LeftButton);
    QDialog *notice = shownDialog(&home, QStringLiteral("runServerDialog"));
    ASSERT_TRUE(notice);
    // The notice's button has the same label as the one on the home screen, so the search is
    // limited to the notice.
    QTest::mouseClick(buttonLabelled(notice, QStringLiteral("Run Server")), Qt::LeftButton);
    // Only the added server's directory holds a server: a start from the first one's would fail.
    ASSERT_TRUE(QTest::qWaitFor([this] { return child.hasRun(); }, 10000));
    // The player limit of 50 is expected twice, in the map's options and as an argument of its
    // own. The map name comes from the added server too.
    EXPECT_EQ(child.arguments(), (QStringList{"Ragnarok_WP?listen?MaxPlayers=50", "-WinLiveMaxPlayers=50"}));
    ASSERT_TRUE(QTest::qWaitFor([] { return runningChildren() == 0; }, 10000));
    // Its row in the status area names it (before its directory, which a long path shortens).
    EXPECT_TRUE(QTest::qWaitFor([&] { return labelsOf(&home).contains(QStringLiteral("\nRagnarok (")); }, 5000))
        << labelsOf(&home).toStdString();

    // The first server's values are its own still, and the choice holds for the next home screen.
    EXPECT_EQ(settings().server(firstServerId).appInstallDir(), firstDir().toStdString());
    // The limit of 50 was stored for the added server only, so the first one still counts as
    // having none chosen.
    EXPECT_FALSE(settings().server(firstServerId).maxPlayersChosen());
    // Built from the same stored preferences while the first screen still exists; the choice can
    // reach it only through the store.
    MyHomePage next;
    ASSERT_NO_FATAL_FAILURE(waitForStore(next));
    EXPECT_EQ(next.chosenServer(), added);
    EXPECT_EQ(serverList(next)->currentText(), QStringLiteral("Ragnarok"));
}

// Adding a server that is not installed yet leads straight to the install dialog, filled in for
// that server. The name is left empty, which Add accepts.
TEST_F(ServerListTest, ANewServerIsInstalledNextIntoItsDirectory)
{
    MyHomePage home;
    home.show();
    ASSERT_NO_FATAL_FAILURE(waitForStore(home));
    EXPECT_EQ(addThroughDialog(home, QString(), secondDir(), false), nullptr);
    // The dialog opens without a further click, possibly only after Add has returned, hence the
    // wait.
    ASSERT_TRUE(QTest::qWaitFor([&home] { return shownInstallDialog(home) != nullptr; }, 5000));
    InstallDialog *install = shownInstallDialog(home);
    EXPECT_EQ(install->appInstallDirField()->lineEdit()->text(), secondDir());
    EXPECT_NE(home.chosenServer(), firstServerId);
    // Index 0 is the first server, so the added one stands at 1.
    EXPECT_EQ(serverList(home)->currentIndex(), 1);

    // Installing it into the first server's directory instead is refused.
    install->appInstallDirField()->lineEdit()->setText(firstDir());
    buttonLabelled(install, QStringLiteral("Confirm and Run"))->click();
    ASSERT_TRUE(QTest::qWaitFor(
        [&home] { return home.findChild<QWidget *>(QStringLiteral("installRefusedNotice")) != nullptr; }, 5000));
    // The refusal must leave the screen idle, with no install begun behind the notice.
    EXPECT_FALSE(home.isBusy());
    EXPECT_FALSE(home.isInstalling());
    // Add had stored the second directory already. The refused text from the install dialog must
    // not replace it.
    EXPECT_EQ(settings().server(home.chosenServer()).appInstallDir(), secondDir().toStdString());
}

// The running update belongs to the second directory while the install is for the first server.
// The refusal therefore cannot come from a shared directory; it has to come from the SteamCMD
// process in the registry.
TEST_F(ServerListTest, AnInstallWaitsUntilSteamCmdHasFinishedForAnotherServer)
{
    MyHomePage home;
    home.show();
    ASSERT_NO_FATAL_FAILURE(waitForStore(home));
    // Another server's unattended update.
    child.setWaitAfterOutput(std::chrono::seconds(60));
    // A real process running the fake child, told above to wait 60 seconds, so it is still running
    // when the install is confirmed.
    auto *update = new ProcessRun(CommandLine{HARBRIX_FAKE_CHILD, {}});
    // The registry becomes the Qt parent and deletes the run with the home screen, so the test
    // must not delete it.
    update->setParent(&home.processes());
    update->start();
    home.processes().add(update, ProcessRegistry::Kind::SteamCmd, secondDir().toStdString());

    InstallDialog *install = openInstallDialog(home);
    ASSERT_TRUE(install);
    buttonLabelled(install, QStringLiteral("Confirm and Run"))->click();
    ASSERT_TRUE(QTest::qWaitFor(
        [&home] { return home.findChild<QWidget *>(QStringLiteral("installRefusedNotice")) != nullptr; }, 5000));
    EXPECT_FALSE(home.isInstalling());
    // Still only the update: the refused install has added no process of its own.
    EXPECT_EQ(home.processes().entries().size(), 1);

    // Ends the waiting child and sees it gone before the home screen and its registry are
    // destroyed; otherwise it would run on for the rest of its 60 seconds.
    update->endByForce();
    ASSERT_TRUE(QTest::qWaitFor([update] { return !update->isRunning(); }, 10000));
}

// One input that Add must refuse. The name becomes part of the test's name, so it has to be unique
// and made of letters and digits. The text in said is a fragment of the expected message, not the
// whole of it.
struct RefusedServerCase {
    const char *name;
    // Below the test's folder; null: empty.
    const char *installDir;
    bool installed;
    const char *said;
    // The directory as typed, not below the test's folder.
    bool asTyped = false;
};

// GoogleTest finds this overload through the type's namespace and prints the case's name instead
// of the bytes of the struct.
void PrintTo(const RefusedServerCase &refused, std::ostream *out) { *out << refused.name; }

class RefusedServerTest : public ServerListTest, public ::testing::WithParamInterface<RefusedServerCase> {};

// A refusal has three parts: the dialog stays open, its error gives the reason, and neither the
// list of servers nor the choice changes.
TEST_P(RefusedServerTest, IsNotStoredAndSaysWhy)
{
    const RefusedServerCase &refused = GetParam();
    MyHomePage home;
    home.show();
    ASSERT_NO_FATAL_FAILURE(waitForStore(home));
    const QString typed = QString::fromUtf8(refused.installDir);
    // "/first" becomes the path that firstDir() gives, so it collides with the first server.
    // "arkserver" is passed on as it stands and remains relative. fromUtf8() turns a null pointer
    // into a null string, so the line above needs no check.
    const QString installDir = !refused.installDir ? QString() : refused.asTyped ? typed : dirs.path() + typed;
    QDialog *dialog = addThroughDialog(home, QStringLiteral("Refused"), installDir, refused.installed);
    ASSERT_TRUE(dialog);
    const QLabel *error = dialog->findChild<QLabel *>(QStringLiteral("newServerError"));
    EXPECT_TRUE(error->isVisible());
    EXPECT_TRUE(error->text().contains(QString::fromUtf8(refused.said))) << error->text().toStdString();
    EXPECT_EQ(settings().serverIds(), std::vector<ServerId>{firstServerId});
    EXPECT_EQ(home.chosenServer(), firstServerId);
}

// The "/FIRST/./" case requires directories to be compared without regard to letter case or "."
// segments. "/second" is refused only because it is said to hold a server: nothing has been
// installed there in this fixture.
INSTANTIATE_TEST_SUITE_P(AddServer, RefusedServerTest,
                         ::testing::Values(RefusedServerCase{"NoDirectory", nullptr, false, "Enter the directory"},
                                           RefusedServerCase{"TheFirstServersDirectory", "/first", false,
                                                             "Server 1 is installed in this directory"},
                                           RefusedServerCase{"TheFirstServersDirectorySpelledOtherwise", "/FIRST/./",
                                                             false, "Server 1 is installed in this directory"},
                                           RefusedServerCase{"AnInstallWithoutItsServer", "/second", true,
                                                             "No server is installed in this directory"},
                                           RefusedServerCase{"ARelativeDirectory", "arkserver", false,
                                                             "Give the whole path of the folder", true}),
                         [](const auto &info) { return std::string(info.param.name); });

// Checks the button with the first server chosen, then with an added one, then both answers to the
// question.
TEST_F(ServerListTest, OnlyAServerAfterTheFirstIsRemovedAndOnlyAfterAConfirmation)
{
    MyHomePage home;
    home.show();
    ASSERT_NO_FATAL_FAILURE(waitForStore(home));
    QAbstractButton *remove = buttonLabelled(&home, QStringLiteral("Remove Server…"));
    EXPECT_FALSE(remove->isEnabled());

    // Stored without the dialog, so the second home screen is created after it and builds its list
    // with the new server in it.
    const ServerId added = settings().addServer(secondDir().toStdString());
    settings().server(added).name("Ragnarok");
    MyHomePage listed;
    listed.show();
    ASSERT_NO_FATAL_FAILURE(waitForStore(listed));
    ASSERT_NO_FATAL_FAILURE(choose(listed, QStringLiteral("Ragnarok")));
    // The pointer has to move to the new window's button; the earlier one belongs to the first
    // home screen.
    remove = buttonLabelled(&listed, QStringLiteral("Remove Server…"));
    ASSERT_TRUE(remove->isEnabled());

    remove->click();
    QDialog *question = shownDialog(&listed, QStringLiteral("removeServerConfirmation"));
    ASSERT_TRUE(question);
    buttonLabelled(question, QStringLiteral("Cancel"))->click();
    EXPECT_EQ(settings().serverIds().size(), 2u);

    remove->click();
    // Each click asks anew, so the dialog is looked up again after the cancelled one.
    question = shownDialog(&listed, QStringLiteral("removeServerConfirmation"));
    ASSERT_TRUE(question);
    // The question has to show the directory, so the host can see which files are left on the
    // disk.
    EXPECT_TRUE(labelsOf(question).contains(secondDir())) << "its files stay";
    buttonLabelled(question, QStringLiteral("Remove"))->click();
    EXPECT_EQ(settings().serverIds(), std::vector<ServerId>{firstServerId});
    // The removed server was the chosen one, so the choice falls back to the first, which in turn
    // disables the button again.
    EXPECT_EQ(listed.chosenServer(), firstServerId);
    EXPECT_EQ(serverList(listed)->count(), 1);
    // Reading a removed id gives an empty directory, which shows that its values went with it and
    // not only its place in the list.
    EXPECT_EQ(settings().server(added).appInstallDir(), "");
    EXPECT_FALSE(remove->isEnabled());
}

// The server is started between the question and its answer. A check made only when the question
// opens would miss that, so the confirmation has to look at the running processes again.
TEST_F(ServerListTest, ARunningServerIsNotRemoved)
{
    FakeChild::installAt(secondDir() + kServerBelowInstallDir);
    child.setWaitAfterOutput(std::chrono::seconds(60));
    // The choice is stored before the home screen exists, so the screen opens with the added
    // server and its Remove button enabled.
    settings().chosenServer(settings().addServer(secondDir().toStdString()));
    MyHomePage home;
    home.show();
    ASSERT_NO_FATAL_FAILURE(waitForStore(home));
    QAbstractButton *remove = buttonLabelled(&home, QStringLiteral("Remove Server…"));
    ASSERT_TRUE(remove->isEnabled());
    remove->click();
    QDialog *question = shownDialog(&home, QStringLiteral("removeServerConfirmation"));
    ASSERT_TRUE(question);

    // Started while the question is open.
    QTest::mouseClick(buttonLabelled(&home, QStringLiteral("Run Server")), Qt::LeftButton);
    QTest::mouseClick(
        buttonLabelled(shownDialog(&home, QStringLiteral("runServerDialog")), QStringLiteral("Run Server")),
        Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&home] { return home.processes().hasRunning(); }, 10000));
    EXPECT_FALSE(remove->isEnabled());
    // The question is still open and can still be confirmed although the button behind it is
    // disabled. Both servers have to remain.
    buttonLabelled(question, QStringLiteral("Remove"))->click();
    EXPECT_EQ(settings().serverIds().size(), 2u);

    // The child would wait for 60 seconds. Once it has ended, the button must be enabled again
    // without another choice in the list.
    home.processes().entries().front().run->endByForce();
    ASSERT_TRUE(QTest::qWaitFor([&home] { return !home.processes().hasRunning(); }, 10000));
    EXPECT_TRUE(remove->isEnabled());
}

// A cluster can be joined in the Add Server dialog or later in Settings. Both ways must copy the
// id and the folder together. The whole app is used because Settings opens as a page on its
// navigation stack.
TEST_F(ServerListTest, AServerJoinsTheClusterOfAnotherWithItsIdAndFolder)
{
    ServerSettings first = settings().server(firstServerId);
    first.clusterEnabled(true);
    first.clusterId("k3v9q2m7x8c4t1za");
    first.clusterFolder("C:\\cluster");
    MyApp app;
    app.show();
    auto *home = qobject_cast<MyHomePage *>(app.navigation().top());
    ASSERT_NO_FATAL_FAILURE(waitForStore(*home));

    // When it is added.
    buttonLabelled(home, QStringLiteral("Add Server…"))->click();
    QDialog *dialog = shownDialog(home, QStringLiteral("addServerDialog"));
    ASSERT_TRUE(dialog);
    dialog->findChild<QLineEdit *>(QStringLiteral("newServerInstallDirField"))->setText(secondDir());
    auto *cluster = dialog->findChild<QComboBox *>(QStringLiteral("newServerClusterField"));
    // One entry more than the single cluster there is: the first server's stands at index 1.
    ASSERT_EQ(cluster->count(), 2);
    cluster->setCurrentIndex(1);
    buttonLabelled(dialog, QStringLiteral("Add"))->click();
    const ServerSettings added = settings().server(home->chosenServer());
    EXPECT_TRUE(added.clusterEnabled());
    EXPECT_EQ(added.clusterId(), "k3v9q2m7x8c4t1za");
    EXPECT_EQ(added.clusterFolder(), "C:\\cluster");
    // The added server is not installed, so the install dialog may follow. It is cancelled if it
    // is there; whether it opens is not checked in this test.
    if (InstallDialog *install = shownInstallDialog(*home))
        buttonLabelled(install, QStringLiteral("Cancel"))->click();

    // Or later, in the first server's Settings, once the added one has a cluster of its own.
    ServerSettings(added).clusterId("othercluster");
    // The setters are called on a copy because added is const; the copy writes to the same stored
    // server. The empty folder matters: joining must also replace "C:\\cluster" with nothing, not
    // only copy values that are set.
    ServerSettings(added).clusterFolder("");
    ASSERT_NO_FATAL_FAILURE(choose(*home, QStringLiteral("Server 1")));
    buttonLabelled(home, QStringLiteral("Settings"))->click();
    auto *page = qobject_cast<SettingsPage *>(app.navigation().top());
    ASSERT_TRUE(page);
    auto *join = page->findChild<QComboBox *>(QStringLiteral("joinClusterField"));
    ASSERT_TRUE(join->isVisibleTo(page));
    // The server was added without a name, so the text to look for is taken from its row in the
    // home screen's list.
    const int index = join->findText(serverList(*home)->itemText(1));
    ASSERT_GE(index, 1);
    join->setCurrentIndex(index);
    // As in choose(), setting the index alone does not count as a choice by the user.
    emit join->activated(index);
    buttonLabelled(page, QStringLiteral("Save"))->click();
    EXPECT_EQ(settings().server(firstServerId).clusterId(), "othercluster");
    EXPECT_EQ(settings().server(firstServerId).clusterFolder(), "");
}

// Opens both pages for the added server, then saves a directory that is refused and one that is
// accepted. The first server's values must stay as they were throughout.
TEST_F(ServerListTest, GameSettingsAndSettingsEditTheChosenServer)
{
    const ServerId added = settings().addServer(secondDir().toStdString());
    settings().server(added).name("Ragnarok");
    settings().chosenServer(added);
    MyApp app;
    app.show();
    auto *home = qobject_cast<MyHomePage *>(app.navigation().top());
    ASSERT_TRUE(home);
    ASSERT_NO_FATAL_FAILURE(waitForStore(*home));
    ASSERT_EQ(home->chosenServer(), added);

    buttonLabelled(home, QStringLiteral("Game Settings"))->click();
    auto *game = qobject_cast<GameSettingsPage *>(app.navigation().top());
    ASSERT_TRUE(game);
    // The page loads asynchronously; if it does not finish, its own reason is printed.
    ASSERT_TRUE(QTest::qWaitFor([game] { return game->isLoaded(); }, 10000)) << game->loadFailure().toStdString();
    EXPECT_EQ(game->serverInstallDir(), secondDir().toStdString());
    // Returns to the home screen, so that Settings opens from there and not above the Game
    // Settings page.
    app.navigation().pop();

    buttonLabelled(home, QStringLiteral("Settings"))->click();
    auto *page = qobject_cast<SettingsPage *>(app.navigation().top());
    ASSERT_TRUE(page);
    auto *name = page->findChild<QLineEdit *>(QStringLiteral("serverNameField"));
    auto *installDir = page->findChild<QLineEdit *>(QStringLiteral("appInstallDirField"));
    EXPECT_EQ(name->text(), QStringLiteral("Ragnarok"));
    EXPECT_EQ(installDir->text(), secondDir());
    // Both take the game port by default: the first server's use of it is warned of.
    auto *portWarning = page->findChild<QLabel *>(QStringLiteral("gamePortWarning"));
    // The warning may appear after the page does, so it is waited for.
    EXPECT_TRUE(QTest::qWaitFor([portWarning] { return portWarning->isVisible(); }, 5000));
    EXPECT_TRUE(portWarning->text().contains(QStringLiteral("Server 1 uses port 7777")))
        << portWarning->text().toStdString();

    // The first server's directory is its own.
    installDir->setText(firstDir());
    buttonLabelled(page, QStringLiteral("Save"))->click();
    // A refused Save keeps the page open with the error at the field, and the stored directory
    // stays the old one.
    EXPECT_EQ(app.navigation().top(), page);
    EXPECT_TRUE(page->findChild<QLabel *>(QStringLiteral("appInstallDirError"))->isVisible());
    EXPECT_EQ(settings().server(added).appInstallDir(), secondDir().toStdString());

    installDir->setText(secondDir() + QStringLiteral("-moved"));
    name->setText(QStringLiteral("Aberration"));
    buttonLabelled(page, QStringLiteral("Save"))->click();
    EXPECT_EQ(settings().server(added).appInstallDir(), (secondDir() + QStringLiteral("-moved")).toStdString());
    EXPECT_EQ(settings().server(added).name(), "Aberration");
    EXPECT_EQ(settings().server(firstServerId).appInstallDir(), firstDir().toStdString());
    // Taken from the stack again because the page on top after Save need not be the earlier home
    // screen; it may have its store still to load.
    auto *next = qobject_cast<MyHomePage *>(app.navigation().top());
    ASSERT_TRUE(next);
    ASSERT_NO_FATAL_FAILURE(waitForStore(*next));
    EXPECT_EQ(serverList(*next)->currentText(), QStringLiteral("Aberration"));
}

}  // namespace
