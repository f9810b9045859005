#include "app/restore_backup_dialog.h"
#include "platform/byte_size.h"
#include "server/activity_history.h"
#include "server/process_registry.h"
#include "server/process_run.h"
#include "server/world_backup.h"
#include "server/world_restore.h"

#include "support/eventually.h"
#include "support/fake_child_control.h"
#include "support/world_fixture.h"

#include <QLabel>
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
        ASSERT_TRUE(finished[0][0].toBool()) << finished[0][1].toString().toStdString();
        archive = finished[0][1].toString();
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

    restoreButton->click();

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
    restoreButton->click();
    auto *restore = registry.findChild<WorldRestore *>();
    ASSERT_NE(restore, nullptr);
    QSignalSpy finished(restore, &WorldRestore::finished);

    dialog->close();
    ASSERT_TRUE(finished.wait(60000));

    EXPECT_TRUE(finished[0][0].toBool()) << finished[0][1].toString().toStdString();
    EXPECT_EQ(WorldFixture::filesUnder(world.savedArks()), first);
    EXPECT_TRUE(eventuallyEquals([this] { return registry.findChildren<WorldRestore *>().size(); }, 0));
}

}  // namespace
