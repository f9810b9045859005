// The remote console window of a running server, driven as a host would,
// against the fake server's remote console, its players and its log.
#include "app/server_console_window.h"
#include "server/activity_history.h"
#include "server/process_registry.h"
#include "server/process_run.h"
#include "server/server_commands.h"
#include "server/server_owner.h"
#include "support/fake_server_folder.h"

#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

namespace {

// Runs the fake server as a real child process and registers it under the folder that the window
// is later opened for. The tests then act through the window's widgets and read the effect from
// its answers or from the commands the server received.
class ServerConsoleWindowTest : public FakeServerFolder {
protected:
    void SetUp() override
    {
        FakeServerFolder::SetUp();
        // The first name holds a comma itself. Splitting at the last comma gives the name "Alice,
        // the Brave" and the id "0002aaaa"; splitting at the first would give the wrong name and
        // id.
        setPlayersOnline({QStringLiteral("Alice, the Brave,0002aaaa"), QStringLiteral("Bob,0002bbbb")});
        run = new ProcessRun(CommandLine{HARBRIX_FAKE_SERVER, {}});
        run->setParent(&registry);
        // Connected before start(), so that the first output, which may hold the line awaited
        // below, is not missed.
        QObject::connect(run, &ProcessRun::outputArrived, run, [this](const QByteArray &chunk) { output += chunk; });
        run->start();
        registry.add(run, ProcessRegistry::Kind::Server, installDir());
        // The window connects to the remote console, so no test may open it before the server
        // reports that it listens.
        ASSERT_TRUE(QTest::qWaitFor([this] { return output.contains("listening"); }, 10000));
    }

    void TearDown() override
    {
        // The window goes before its server is ended, so it does not react to that end. When it
        // has already deleted itself, the pointer is null and the delete does nothing.
        delete window;
        if (run->isRunning())
            run->endByForce();
        // The process must be gone before the base fixture clears up the folder it works in.
        EXPECT_TRUE(QTest::qWaitFor([this] { return !run->isRunning(); }, 10000));
        FakeServerFolder::TearDown();
    }

    std::string installDir() const { return dir.path().toStdString(); }

    // Replaces the pointer without deleting an earlier window, so a test that opens a second one
    // deletes the first itself.
    ServerConsoleWindow *open()
    {
        window = new ServerConsoleWindow(registry, installDir());
        window->show();
        return window;
    }

    QTreeWidget *players() const { return window->findChild<QTreeWidget *>(QStringLiteral("playerList")); }
    QString answers() const
    {
        return window->findChild<QPlainTextEdit *>(QStringLiteral("consoleAnswers"))->toPlainText();
    }

    // Declared before the registry, which keeps its address. Members are destroyed in reverse
    // order, so the history outlives the registry.
    ActivityHistory history;
    ProcessRegistry registry{nullptr, &history};
    ProcessRun *run = nullptr;
    QByteArray output;
    // Becomes null when the window deletes itself, which keeps TearDown from deleting it twice and
    // lets a test wait for its end.
    QPointer<ServerConsoleWindow> window;
};

TEST_F(ServerConsoleWindowTest, ListsThePlayersAndKicksOneOnlyOnceConfirmed)
{
    open();
    ASSERT_TRUE(QTest::qWaitFor([this] { return players()->topLevelItemCount() == 2; }, 10000));
    EXPECT_EQ(players()->topLevelItem(0)->text(0), QStringLiteral("Alice, the Brave"));
    EXPECT_EQ(players()->topLevelItem(0)->text(1), QStringLiteral("0002aaaa"));

    players()->setCurrentItem(players()->topLevelItem(1));
    // The same question is asked twice: the first pass cancels it and the second confirms it, so
    // one kick in all must reach the server.
    for (const bool confirmed : {false, true}) {
        window->findChild<QPushButton *>(QStringLiteral("kickButton"))->click();
        auto *question = window->findChild<QMessageBox *>(QStringLiteral("playerActionQuestion"));
        ASSERT_NE(question, nullptr);
        EXPECT_TRUE(question->text().contains(QStringLiteral("Kick Bob (0002bbbb) from the server?")));
        // Cancel is the answer unless this is the confirming pass and a button labelled "Kick" is
        // found.
        QAbstractButton *answer = question->button(QMessageBox::Cancel);
        for (QAbstractButton *button : question->buttons()) {
            if (confirmed && button->text() == QStringLiteral("Kick"))
                answer = button;
        }
        answer->click();
        // Waits until the question is deleted. Otherwise the next pass could find the old one by
        // its name and click that.
        ASSERT_TRUE(QTest::qWaitFor([question = QPointer<QMessageBox>(question)] { return !question; }, 5000));
    }
    ASSERT_TRUE(
        QTest::qWaitFor([this] { return commandsReceived().contains(QStringLiteral("KickPlayer 0002bbbb")); }, 10000));
    // The cancelled question sent nothing.
    EXPECT_EQ(commandsReceived().count(QStringLiteral("KickPlayer 0002bbbb")), 1);
    EXPECT_TRUE(QTest::qWaitFor([this] { return answers().contains(QStringLiteral("Kicked 0002bbbb")); }, 10000));
}

TEST_F(ServerConsoleWindowTest, RunsTypedCommandsKeepsThemAndSendsMessagesToAllPlayers)
{
    open();
    auto *command = window->findChild<QLineEdit *>(QStringLiteral("commandField"));
    QTest::keyClicks(command, QStringLiteral("ListPlayers"));
    QTest::keyClick(command, Qt::Key_Return);
    // The typed command is shown behind "> " and its answer starts on the next line, so the text
    // also proves their order.
    ASSERT_TRUE(
        QTest::qWaitFor([this] { return answers().contains(QStringLiteral("> ListPlayers\n0. Alice")); }, 10000))
        << answers().toStdString();
    QTest::keyClicks(command, QStringLiteral("SaveWorld"));
    QTest::keyClick(command, Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([this] { return answers().contains(QStringLiteral("World Saved")); }, 10000));

    // The commands are the server's: a new window goes through them too.
    delete window;
    open();
    command = window->findChild<QLineEdit *>(QStringLiteral("commandField"));
    // Up goes from the newest command to the older one: SaveWorld, then ListPlayers. Down twice
    // returns to SaveWorld and then passes the newest, which leaves the field empty.
    QTest::keyClick(command, Qt::Key_Up);
    EXPECT_EQ(command->text(), QStringLiteral("SaveWorld"));
    QTest::keyClick(command, Qt::Key_Up);
    EXPECT_EQ(command->text(), QStringLiteral("ListPlayers"));
    QTest::keyClick(command, Qt::Key_Down);
    QTest::keyClick(command, Qt::Key_Down);
    EXPECT_TRUE(command->text().isEmpty());

    auto *message = window->findChild<QLineEdit *>(QStringLiteral("messageField"));
    QTest::keyClicks(message, QStringLiteral("Restart soon"));
    QTest::keyClick(message, Qt::Key_Return);
    // The message field takes plain text; the window puts the ServerChat command in front of it.
    EXPECT_TRUE(QTest::qWaitFor(
        [this] { return commandsReceived().contains(QStringLiteral("ServerChat Restart soon")); }, 10000));
}

TEST_F(ServerConsoleWindowTest, SaysWhenTheRemoteConsoleIsOffAndOffersToTurnItOn)
{
    QFile settings(dir.path() + QStringLiteral("/ShooterGame/Saved/Config/WindowsServer/GameUserSettings.ini"));
    // Replaces the settings of a server that already runs, before the window is opened and reads
    // them.
    ASSERT_TRUE(settings.open(QIODevice::WriteOnly | QIODevice::Truncate));
    settings.write("[ServerSettings]\nRCONEnabled=False\n");
    settings.close();
    open();
    auto *enable = window->findChild<QPushButton *>(QStringLiteral("enableRconButton"));
    ASSERT_TRUE(QTest::qWaitFor([enable] { return enable->isVisible(); }, 10000));
    enable->click();
    ASSERT_TRUE(QTest::qWaitFor([enable] { return !enable->isVisible(); }, 10000));
    ASSERT_TRUE(settings.open(QIODevice::ReadOnly));
    const QByteArray written = settings.readAll();
    // The spaces around the equals sign show that the file was written anew, since the test wrote
    // the line without them.
    EXPECT_TRUE(written.contains("RCONEnabled = True")) << written.toStdString();
    EXPECT_TRUE(commandsReceived().isEmpty());
}

TEST_F(ServerConsoleWindowTest, AClosedWindowChangesNothingLater)
{
    open();
    auto *command = window->findChild<QLineEdit *>(QStringLiteral("commandField"));
    command->setText(QStringLiteral("SaveWorld"));
    // The window is closed straight after Return, with no wait for the answer, so that the answer
    // may arrive when its window is gone.
    QTest::keyClick(command, Qt::Key_Return);
    window->close();
    ASSERT_TRUE(QTest::qWaitFor([this] { return !window; }, 5000));
    // Once a later command has its answer, the closed window's has come and gone.
    ServerCommands later(registry, installDir());
    bool answered = false;
    later.send("ListPlayers", [&answered](const auto &, auto, const std::string &) { answered = true; });
    EXPECT_TRUE(QTest::qWaitFor([&answered] { return answered; }, 10000));
}

}  // namespace
