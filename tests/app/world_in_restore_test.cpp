// While the home screen's Restore… puts a backup in place of the chosen
// server's world, Run Server and Install Server say so and start nothing in
// its install directory. The restore is started through its dialog, and each
// button is pressed before the restore's next step can come from the event loop.
#include "app/home_page.h"
#include "app/install_dialog.h"
#include "app/restore_backup_dialog.h"
#include "preferences/preference_store.h"
#include "preferences/settings_service.h"
#include "hosting/command_runner.h"
#include "server/process_registry.h"
#include "server/process_run.h"
#include "server/world_backup.h"
#include "server/world_restore.h"

#include "support/caught_result.h"
#include "support/eventually.h"
#include "support/fake_child_control.h"
#include "support/home_page_driver.h"
#include "support/world_fixture.h"

#include <QAbstractButton>
#include <QDialog>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

using namespace std::chrono_literals;

// It begins with a slash because it is appended straight to the install directory; SetUp() puts
// the fake server at the joined path.
const QString kServerBelowInstallDir = QStringLiteral("/ShooterGame/Binaries/Win64/ArkAscendedServer.exe");

// Each test starts with a world folder that holds "second" and a single backup that holds "first",
// so a restore has something to replace and only one backup to choose.
class WorldInRestoreTest : public ::testing::Test {
public:
    void SetUp() override
    {
        SettingsService settings(loadedPreferenceStore());
        settings.commandPath("");
        settings.server(firstServerId).appInstallDir(world.installDir());
        world.writeWorld("first");
        // Taken between the two writes, so the backup keeps "first" while the folder moves on to
        // "second".
        WorldBackup backup(world.installDir(), {});
        QSignalSpy finished(&backup, &WorldBackup::finished);
        backup.start();
        ASSERT_TRUE(finished.wait(60000));
        // wait() only tells that the signal came; whether the backup succeeded is in its first
        // argument.
        ASSERT_TRUE(caughtSuccess(finished[0][0]));
        world.writeWorld("second");
        FakeChild::installAt(QString::fromStdString(world.installDir()) + kServerBelowInstallDir);
        // A started child stays up long enough to be counted as running; TearDown() ends it by
        // force instead of sitting out the minute.
        child.setWaitAfterOutput(60s);
        // Made once the settings name the world's folder, which it reads as it is made.
        screen = std::make_unique<MyHomePage>();
        screen->show();
        ASSERT_TRUE(QTest::qWaitFor([this] { return home().hasSettingsService(); }, 5000));
    }

    void TearDown() override
    {
        // TearDown() also runs when an assertion in SetUp() failed, possibly before the page was
        // made, and home() would then dereference a null pointer.
        if (!screen)
            return;
        // The press tests return with the restore still under way. It has to end here, before the
        // page and the world's folder are destroyed with the fixture.
        if (WorldRestore *restore = home().processes().findChild<WorldRestore *>(); restore && !restore->isFinished()) {
            QSignalSpy finished(restore, &WorldRestore::finished);
            EXPECT_TRUE(finished.wait(60000));
        }
        for (const ProcessRegistry::Entry &entry : home().processes().entries()) {
            if (entry.run && entry.running)
                entry.run->endByForce();
        }
        // The limit is well below the child's wait of 60 s, so a child that was not ended fails
        // the test instead of running out unnoticed.
        EXPECT_TRUE(QTest::qWaitFor([] { return runningChildren() == 0; }, 10000));
        SettingsService(loadedPreferenceStore()).server(firstServerId).appInstallDir("");
    }

    // Opens Restore…, chooses the backup and confirms it; returns once the restore has begun.
    void beginRestore()
    {
        QAbstractButton *open = buttonLabelled(&home(), QStringLiteral("Restore…"));
        ASSERT_TRUE(open);
        open->click();
        auto *dialog = home().findChild<RestoreBackupDialog *>();
        ASSERT_TRUE(dialog);
        auto *list = dialog->findChild<QTreeWidget *>(QStringLiteral("backupList"));
        // The rows may arrive after the dialog opens, so the count is polled until the one backup
        // made in SetUp() is listed.
        ASSERT_TRUE(eventuallyEquals([list] { return list->topLevelItemCount(); }, 1));
        // No row is selected by the test, so the button has to be enabled already; click() on a
        // disabled button does nothing.
        QAbstractButton *restore = buttonLabelled(dialog, QStringLiteral("Restore"));
        ASSERT_TRUE(restore && restore->isEnabled());
        restore->click();
        auto *question = dialog->findChild<QMessageBox *>(QStringLiteral("restoreConfirmation"));
        ASSERT_TRUE(question);
        buttonLabelled(question, QStringLiteral("Replace the World"))->click();
        // Both checks look at once and never wait. Running the event loop here could let the
        // restore go on, and callers need the world still held when this returns.
        ASSERT_NE(home().processes().findChild<WorldRestore *>(), nullptr);
        ASSERT_TRUE(home().processes().ownerOf(world.installDir())->isWorldHeld());
    }

    // Members are destroyed in reverse order, so the page goes first, while the fake child and the
    // world's folder still exist.
    WorldFixture world;
    FakeChild child;
    std::unique_ptr<MyHomePage> screen;
    MyHomePage &home() { return *screen; }
};

// A press that would start the server or SteamCMD in the world's folder.
struct PressCase {
    // Becomes the end of the test's name, so it must be unique and made of letters and digits.
    const char *name;
    // Done before the restore begins: a dialog opened then, and still open.
    std::function<void(WorldInRestoreTest &)> before;
    // Runs while the world is held, and must not run the event loop, or the restore could move on
    // before the button is pressed.
    std::function<void(WorldInRestoreTest &)> press;
};

// GoogleTest finds this by argument type and prints the row's name in failures instead of its raw
// bytes.
void PrintTo(const PressCase &row, std::ostream *out) { *out << row.name; }

// The parameter is added in a subclass so that TEST_F can still use the plain fixture.
class DuringARestore : public WorldInRestoreTest, public ::testing::WithParamInterface<PressCase> {};

TEST_P(DuringARestore, SaysTheWorldIsBeingRestoredAndStartsNothing)
{
    // The RunServer row leaves this empty, and calling an empty std::function throws.
    if (GetParam().before) {
        ASSERT_NO_FATAL_FAILURE(GetParam().before(*this));
    }
    // An ASSERT inside a helper returns from that helper only; the wrapper makes its failure stop
    // the test too.
    ASSERT_NO_FATAL_FAILURE(beginRestore());

    ASSERT_NO_FATAL_FAILURE(GetParam().press(*this));

    // Looked for without waiting, so the notice has to be up by the time the press returns.
    QDialog *notice = shownDialog(&home(), QStringLiteral("worldBeingRestoredNotice"));
    ASSERT_TRUE(notice);
    EXPECT_TRUE(labelsOf(notice).contains(
        QStringLiteral("The world of %1 is being restored").arg(QString::fromStdString(world.installDir()))))
        << labelsOf(notice).toStdString();
    // The restore itself is a child of the registry but not one of its entries, so the list stays
    // empty even while it runs.
    EXPECT_TRUE(home().processes().entries().isEmpty());
    EXPECT_FALSE(home().isInstalling());
    EXPECT_FALSE(home().isBusy());
    EXPECT_EQ(runningChildren(), 0);
}

// A row's name ends the full test name, as in
// Presses/DuringARestore.SaysTheWorldIsBeingRestoredAndStartsNothing/RunServer.
INSTANTIATE_TEST_SUITE_P(
    Presses, DuringARestore,
    ::testing::Values(PressCase{"RunServer",
                                {},
                                [](WorldInRestoreTest &test) {
                                    buttonLabelled(&test.home(), QStringLiteral("Run Server"))->click();
                                    // The refusal takes the place of the usual notice before a
                                    // start, rather than following it.
                                    EXPECT_EQ(shownDialog(&test.home(), QStringLiteral("runServerDialog")), nullptr);
                                }},
                      // The notice before a start was open when Restore… was pressed.
                      PressCase{"RunServerFromItsNoticeOpenedBefore",
                                [](WorldInRestoreTest &test) {
                                    buttonLabelled(&test.home(), QStringLiteral("Run Server"))->click();
                                    ASSERT_TRUE(shownDialog(&test.home(), QStringLiteral("runServerDialog")));
                                },
                                [](WorldInRestoreTest &test) {
                                    QDialog *notice = shownDialog(&test.home(), QStringLiteral("runServerDialog"));
                                    ASSERT_TRUE(notice);
                                    // The home page has a button with the same label, so this one
                                    // is looked up inside the notice.
                                    buttonLabelled(notice, QStringLiteral("Run Server"))->click();
                                }},
                      PressCase{"InstallServer",
                                [](WorldInRestoreTest &test) { ASSERT_TRUE(openInstallDialog(test.home())); },
                                [](WorldInRestoreTest &test) {
                                    InstallDialog *install = shownInstallDialog(test.home());
                                    ASSERT_TRUE(install);
                                    buttonLabelled(install, QStringLiteral("Confirm and Run"))->click();
                                }}),
    [](const auto &info) { return std::string(info.param.name); });

// The counterpart of the press tests: the refusal must last no longer than the restore.
TEST_F(WorldInRestoreTest, RunServerStartsTheServerOnceTheRestoreHasEnded)
{
    ASSERT_NO_FATAL_FAILURE(beginRestore());
    auto *restore = home().processes().findChild<WorldRestore *>();
    // beginRestore() has not run the event loop since the restore began, so connecting here still
    // catches its end.
    QSignalSpy finished(restore, &WorldRestore::finished);
    ASSERT_TRUE(finished.wait(60000));
    ASSERT_TRUE(caughtSuccess(finished[0][0])) << caughtText(finished[0][0]).toStdString();

    buttonLabelled(&home(), QStringLiteral("Run Server"))->click();
    QDialog *notice = shownDialog(&home(), QStringLiteral("runServerDialog"));
    ASSERT_TRUE(notice);
    buttonLabelled(notice, QStringLiteral("Run Server"))->click();

    // The start is not finished when the click returns, so the count is polled; the type of the 1
    // matches that of size().
    EXPECT_TRUE(eventuallyEquals([this] { return home().processes().runningServers().size(); }, qsizetype(1)));
}

}  // namespace
