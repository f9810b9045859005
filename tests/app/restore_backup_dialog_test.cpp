#include "app/restore_backup_dialog.h"
#include "platform/byte_size.h"
#include "server/activity_history.h"
#include "server/process_registry.h"
#include "server/process_run.h"
#include "server/server_owner.h"
#include "server/world_backup.h"
#include "server/world_restore.h"

#include "support/caught_result.h"
#include "support/eventually.h"
#include "support/home_page_driver.h"
#include "support/fake_child_control.h"
#include "support/world_fixture.h"

#include <QAbstractButton>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

class RestoreBackupDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        world.writeWorld("first");
        first = WorldFixture::filesUnder(world.savedArks());
        WorldBackup backup(world.installDir(), {});
        QSignalSpy finished(&backup, &WorldBackup::finished);
        backup.start();
        ASSERT_TRUE(finished.wait(60000));
        ASSERT_TRUE(caughtSuccess(finished[0][0])) << caughtText(finished[0][0]).toStdString();
        archive = caughtText(finished[0][0]);
        world.writeWorld("second");
    }

    RestoreBackupDialog *openDialog()
    {
        auto *dialog = new RestoreBackupDialog(registry, world.installDir());
        dialog->show();
        list = dialog->findChild<QTreeWidget *>(QStringLiteral("backupList"));
        restoreButton = dialog->findChild<QPushButton *>(QStringLiteral("restoreButton"));
        status = dialog->findChild<QLabel *>(QStringLiteral("restoreStatus"));
        EXPECT_TRUE(list && restoreButton && status);
        return dialog;
    }

    // Presses Restore and answers its question with `answer` ("Replace the World" or "Cancel").
    void restoreChosen(RestoreBackupDialog &dialog, const QString &answer = QStringLiteral("Replace the World"))
    {
        restoreButton->click();
        auto *question = dialog.findChild<QMessageBox *>(QStringLiteral("restoreConfirmation"));
        ASSERT_TRUE(question && question->isVisible());
        QAbstractButton *button = buttonLabelled(question, answer);
        ASSERT_TRUE(button);
        button->click();
    }

    WorldFixture world;
    QMap<QString, QByteArray> first;
    QString archive;
    ProcessRegistry registry;
    QTreeWidget *list = nullptr;
    QPushButton *restoreButton = nullptr;
    QLabel *status = nullptr;
};

TEST_F(RestoreBackupDialogTest, ListsTheBackupsAndRestoresTheChosenOne)
{
    const QPointer<RestoreBackupDialog> dialog = openDialog();
    ASSERT_TRUE(eventuallyEquals([this] { return list->topLevelItemCount(); }, 1));
    const QTreeWidgetItem *row = list->topLevelItem(0);
    EXPECT_EQ(row->text(1), byteSizeText(QFileInfo(archive).size()));
    EXPECT_EQ(row->text(2), QStringLiteral("ScorchedEarth_WP, TheIsland_WP"));
    ASSERT_TRUE(restoreButton->isEnabled());

    ASSERT_NO_FATAL_FAILURE(restoreChosen(*dialog));

    ASSERT_TRUE(eventuallyEquals([this] { return status->text().left(27); },
                                 QStringLiteral("The world was restored from"), 60s));
    EXPECT_EQ(WorldFixture::filesUnder(world.savedArks()), first);
    // The world it replaced is listed too, newest first.
    ASSERT_TRUE(eventuallyEquals([this] { return list->topLevelItemCount(); }, 2));
    EXPECT_NE(list->topLevelItem(0)->data(0, Qt::UserRole).toString(), archive);
    const QList<ActivityHistory::Event> events = registry.history().of(world.installDir());
    ASSERT_FALSE(events.isEmpty());
    EXPECT_EQ(events.front().what, QStringLiteral("Restore"));
    EXPECT_TRUE(events.front().reason.startsWith(QStringLiteral("The world was restored from")))
        << events.front().reason.toStdString();
    delete dialog;
}

TEST_F(RestoreBackupDialogTest, OffersNoRestoreWhileTheServerRuns)
{
    FakeChild child;
    child.setWaitAfterOutput(60s);
    auto *run = new ProcessRun(CommandLine{HARBRIX_FAKE_CHILD, {}});
    run->setParent(&registry);
    run->start();
    registry.add(run, ProcessRegistry::Kind::Server, world.installDir());
    ASSERT_TRUE(eventuallyEquals([run] { return run->isRunning(); }, true));

    const QPointer<RestoreBackupDialog> dialog = openDialog();
    ASSERT_TRUE(eventuallyEquals([this] { return list->topLevelItemCount(); }, 1));
    const auto *notice = dialog->findChild<QLabel *>(QStringLiteral("serverRunsNotice"));
    EXPECT_FALSE(restoreButton->isEnabled());
    EXPECT_TRUE(notice->isVisible());

    QSignalSpy ended(run, &ProcessRun::ended);
    run->endByForce();
    ASSERT_TRUE(ended.wait(10000));
    EXPECT_TRUE(eventuallyEquals([this] { return restoreButton->isEnabled(); }, true));
    EXPECT_FALSE(notice->isVisible());
    delete dialog;
}

TEST_F(RestoreBackupDialogTest, ARestoreGoesOnWhenTheDialogCloses)
{
    RestoreBackupDialog *dialog = openDialog();
    ASSERT_TRUE(eventuallyEquals([this] { return list->topLevelItemCount(); }, 1));
    ASSERT_NO_FATAL_FAILURE(restoreChosen(*dialog));
    auto *restore = registry.findChild<WorldRestore *>();
    ASSERT_NE(restore, nullptr);
    QSignalSpy finished(restore, &WorldRestore::finished);

    dialog->close();
    ASSERT_TRUE(finished.wait(60000));

    EXPECT_TRUE(caughtSuccess(finished[0][0])) << caughtText(finished[0][0]).toStdString();
    EXPECT_EQ(WorldFixture::filesUnder(world.savedArks()), first);
    EXPECT_TRUE(eventuallyEquals([this] { return registry.findChildren<WorldRestore *>().size(); }, 0));
}

TEST_F(RestoreBackupDialogTest, AsksBeforeItReplacesTheWorldAndCancelLeavesItAsItWas)
{
    const QMap<QString, QByteArray> second = WorldFixture::filesUnder(world.savedArks());
    const QPointer<RestoreBackupDialog> dialog = openDialog();
    ASSERT_TRUE(eventuallyEquals([this] { return list->topLevelItemCount(); }, 1));
    const QString made = list->topLevelItem(0)->text(0);

    restoreButton->click();

    auto *question = dialog->findChild<QMessageBox *>(QStringLiteral("restoreConfirmation"));
    ASSERT_TRUE(question && question->isVisible());
    EXPECT_EQ(question->text(), QStringLiteral("Replace the world of %1 with the backup of %2? The current world is "
                                               "backed up first.")
                                    .arg(QString::fromStdString(world.installDir()), made));
    // Enter answers Cancel.
    ASSERT_TRUE(question->defaultButton());
    EXPECT_EQ(question->defaultButton(), question->button(QMessageBox::Cancel));
    EXPECT_EQ(registry.findChild<WorldRestore *>(), nullptr);

    question->defaultButton()->click();
    QCoreApplication::processEvents();

    EXPECT_EQ(registry.findChild<WorldRestore *>(), nullptr);
    EXPECT_EQ(WorldFixture::filesUnder(world.savedArks()), second);
    EXPECT_EQ(world.backups().size(), 1);
    EXPECT_TRUE(restoreButton->isEnabled());
    delete dialog;
}

TEST_F(RestoreBackupDialogTest, SaysWhyNoRestoreWhileACrashedServerWaitsToStartAgain)
{
    FakeChild child;
    auto *run = new ProcessRun(CommandLine{HARBRIX_FAKE_CHILD, {}});
    run->setParent(&registry);
    ProcessRegistry::ServerLaunch launch;
    launch.start = [] { return nullptr; };
    launch.restartAfterCrash = true;
    launch.crashRestartLimits = CrashRestartLimits{3, 30min, 10min};
    QSignalSpy ended(run, &ProcessRun::ended);
    run->start();
    registry.addServer(run, world.installDir(), launch);
    ASSERT_TRUE(ended.wait(10000));
    ASSERT_EQ(registry.owner(world.installDir()).state(), ServerState::WaitingToRestart);

    const QPointer<RestoreBackupDialog> dialog = openDialog();
    ASSERT_TRUE(eventuallyEquals([this] { return list->topLevelItemCount(); }, 1));
    const auto *notice = dialog->findChild<QLabel *>(QStringLiteral("serverRunsNotice"));
    EXPECT_FALSE(restoreButton->isEnabled());
    EXPECT_TRUE(notice->isVisible());
    EXPECT_TRUE(notice->text().contains(QStringLiteral("crashed and is about to be started again")))
        << notice->text().toStdString();

    // Once its restart is cancelled the world is the host's to restore.
    registry.owner(world.installDir()).cancelRestart();
    EXPECT_TRUE(restoreButton->isEnabled());
    EXPECT_FALSE(notice->isVisible());
    delete dialog;
}

}  // namespace
