// Following a running install and cancelling it: SteamCMD's lines as it prints
// them, a cancelled download, and a SteamCMD that is asked to quit or ended.
#include "server/steamcmd_command_line.h"
#include "platform/native_path.h"
#include "server/process_registry.h"
#include "support/eventually.h"
#include "support/exit_words.h"
#include "support/home_page_driver.h"
#include "support/install_fixture.h"

#include <QAbstractButton>
#include <QDir>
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
};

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
    InstallOptions options;
    options.downloadProgressInterval = 50ms;
    options.downloadTimeLimit = 60s;
    home->setInstallOptions(options);
    const QByteArray archive = makeZip(steamCmdPackage());
    // Half a minute in all, far longer than the test waits.
    server.serve(archiveUrlPath, HttpResponse::trickling(archive, archive.size() / 300 + 1, 100ms));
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
