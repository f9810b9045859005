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

// The tests compare these ids with the list's second column, the text of the kick question and the
// commands the fake server received.
const QString kAliceId = QStringLiteral("0002b9a6c2514a4b8e0a9f1e5c3d7a21");
const QString kBobId = QStringLiteral("00020f3e4d5c6b7a8f9e0d1c2b3a4f5e");

// Starts a fake server for each test and enters it in a registry of the fixture's own. The window
// under test is given only that registry and the install directory, so the entry added in SetUp
// has to carry the same directory.
class ServerConsoleWindowTest : public FakeServerFolder {
protected:
    void SetUp() override
    {
        FakeServerFolder::SetUp();
        // Each entry is a name, a comma and an id. Alice's name holds a comma itself, so splitting
        // at the first comma would give "Alice" and a wrong id.
        setPlayersOnline({QStringLiteral("Alice, the Brave,") + kAliceId, QStringLiteral("Bob,") + kBobId});
        run = new ProcessRun(CommandLine{HARBRIX_FAKE_SERVER, {}});
        run->setParent(&registry);
        // Connected before start(), so that the line the wait below looks for cannot slip by
        // unseen.
        QObject::connect(run, &ProcessRun::outputArrived, run, [this](const QByteArray &chunk) { output += chunk; });
        run->start();
        registry.add(run, ProcessRegistry::Kind::Server, installDir());
        // A fatal failure in SetUp makes GoogleTest skip the test body, but TearDown still runs.
        // It can use run then, because run has been set by this point.
        ASSERT_TRUE(QTest::qWaitFor([this] { return output.contains("listening"); }, 10000));
    }

    void TearDown() override
    {
        // The window goes first, while the registry and the process it works with still exist. If
        // it has already deleted itself, the QPointer is null and the delete does nothing.
        delete window;
        if (run->isRunning())
            run->endByForce();
        // The end of a process arrives through the event loop. Waiting here keeps the base class
        // from cleaning up under a server that still runs.
        EXPECT_TRUE(QTest::qWaitFor([this] { return !run->isRunning(); }, 10000));
        FakeServerFolder::TearDown();
    }

    std::string installDir() const { return dir.path().toStdString(); }

    // Keeps the window in the member that the other helpers and TearDown use. A test that opens a
    // second window has to delete the first one itself, since the member holds just the latest.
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

    // Declared before the registry that points to it, so it is destroyed after the registry.
    ActivityHistory history;
    ProcessRegistry registry{nullptr, &history};
    ProcessRun *run = nullptr;
    QByteArray output;
    QPointer<ServerConsoleWindow> window;
};

TEST_F(ServerConsoleWindowTest, ListsThePlayersAndKicksOneOnlyOnceConfirmed)
{
    open();
    // The players come from an answer of the server, so the rows appear some time after the window
    // does.
    ASSERT_TRUE(QTest::qWaitFor([this] { return players()->topLevelItemCount() == 2; }, 10000));
    EXPECT_EQ(players()->topLevelItem(0)->text(0), QStringLiteral("Alice, the Brave"));
    EXPECT_EQ(players()->topLevelItem(0)->text(1), kAliceId);

    players()->setCurrentItem(players()->topLevelItem(1));
    // The same row is asked about twice: the first pass answers Cancel, the second Kick. One
    // command at the end therefore shows both that Cancel sends nothing and that Kick sends it
    // once.
    for (const bool confirmed : {false, true}) {
        window->findChild<QPushButton *>(QStringLiteral("kickButton"))->click();
        auto *question = window->findChild<QMessageBox *>(QStringLiteral("playerActionQuestion"));
        ASSERT_NE(question, nullptr);
        EXPECT_TRUE(question->text().contains(QStringLiteral("Kick Bob (%1) from the server?").arg(kBobId)));
        // Cancel stays the answer unless this is the second pass and a button reads "Kick".
        // Without such a button both passes would cancel, and the wait for the command below would
        // fail.
        QAbstractButton *answer = question->button(QMessageBox::Cancel);
        for (QAbstractButton *button : question->buttons()) {
            if (confirmed && button->text() == QStringLiteral("Kick"))
                answer = button;
        }
        answer->click();
        // The next pass finds its question by the same object name, so this one has to be deleted
        // first or it could be found again.
        ASSERT_TRUE(QTest::qWaitFor([question = QPointer<QMessageBox>(question)] { return !question; }, 5000));
    }
    const QString kick = QStringLiteral("KickPlayer ") + kBobId;
    ASSERT_TRUE(QTest::qWaitFor([&] { return commandsReceived().contains(kick); }, 10000));
    // The cancelled question sent nothing.
    EXPECT_EQ(commandsReceived().count(kick), 1);
    EXPECT_TRUE(QTest::qWaitFor([this] { return answers().contains(QStringLiteral("Kicked ") + kBobId); }, 10000));
}

// Players choose their names: what the game lists is shown as the console
// shows any program's text, a line break in a name makes no row of its own,
// and an answer that is no list leaves the list as it was.
TEST_F(ServerConsoleWindowTest, ShowsNamesCleanedOneRowEachAndKeepsTheListOnAnAnswerThatIsNone)
{
    // The first name carries markup and control characters: the markup stays as plain text, the
    // rest is dropped, which leaves "<b>Alice</b>". The second entry has no id after "Eve", so its
    // name runs on over the line break to the next id and becomes "Eve 2. Mallory".
    setListAnswer("0. <b>Al\xe2\x80\xaeice</b>\x1b[2J\x07, " + kAliceId.toUtf8() + "\n1. Eve\n2. Mallory, " +
                  kBobId.toUtf8() + "\n");
    open();
    // Waits for a first row and then checks the exact count, so a third row made from the line
    // break fails at once.
    ASSERT_TRUE(QTest::qWaitFor([this] { return players()->topLevelItemCount() > 0; }, 10000));
    ASSERT_EQ(players()->topLevelItemCount(), 2);
    EXPECT_EQ(players()->topLevelItem(0)->text(0), QStringLiteral("<b>Alice</b>"));
    EXPECT_EQ(players()->topLevelItem(1)->text(0), QStringLiteral("Eve 2. Mallory"));
    EXPECT_EQ(players()->topLevelItem(1)->text(1), kBobId);

    players()->setCurrentItem(players()->topLevelItem(0));
    window->findChild<QPushButton *>(QStringLiteral("banButton"))->click();
    auto *question = window->findChild<QMessageBox *>(QStringLiteral("playerActionQuestion"));
    ASSERT_NE(question, nullptr);
    // The name is shown as the player wrote it, not read as markup.
    EXPECT_EQ(question->textFormat(), Qt::PlainText);
    question->button(QMessageBox::Cancel)->click();

    // Neither answer is a player list: one is a sentence, the other is empty. Both must leave the
    // two rows standing rather than clear them.
    for (const QByteArray &answer : {QByteArray("Server received, But no response!! "), QByteArray()}) {
        setListAnswer(answer);
        window->refreshPlayers();
        // Once a later command has its answer, the refresh has had its own.
        auto *command = window->findChild<QLineEdit *>(QStringLiteral("commandField"));
        // The text may still be there from the pass before, so the wait is for one more
        // occurrence. In the second pass the count has to go from 1 to 2.
        const qsizetype saved = answers().count(QStringLiteral("World Saved"));
        command->setText(QStringLiteral("SaveWorld"));
        QTest::keyClick(command, Qt::Key_Return);
        ASSERT_TRUE(QTest::qWaitFor([&] { return answers().count(QStringLiteral("World Saved")) > saved; }, 10000));
        EXPECT_EQ(players()->topLevelItemCount(), 2) << answer.toStdString();
    }
}

TEST_F(ServerConsoleWindowTest, RunsTypedCommandsKeepsThemAndSendsMessagesToAllPlayers)
{
    open();
    auto *command = window->findChild<QLineEdit *>(QStringLiteral("commandField"));
    QTest::keyClicks(command, QStringLiteral("ListPlayers"));
    QTest::keyClick(command, Qt::Key_Return);
    ASSERT_TRUE(
        QTest::qWaitFor([this] { return answers().contains(QStringLiteral("> ListPlayers\n0. Alice")); }, 10000))
        << answers().toStdString();
    // keyClicks types into whatever the field holds, so this also relies on Return having emptied
    // it after the first command.
    QTest::keyClicks(command, QStringLiteral("SaveWorld"));
    QTest::keyClick(command, Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([this] { return answers().contains(QStringLiteral("World Saved")); }, 10000));

    // The commands are the server's: a new window goes through them too.
    delete window;
    open();
    command = window->findChild<QLineEdit *>(QStringLiteral("commandField"));
    // Up goes from the newest command to the older one. From "ListPlayers" the first Down returns
    // to "SaveWorld" and the second goes past the newest, to an empty field.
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
    EXPECT_TRUE(QTest::qWaitFor(
        [this] { return commandsReceived().contains(QStringLiteral("ServerChat Restart soon")); }, 10000));
}

TEST_F(ServerConsoleWindowTest, SaysWhenTheRemoteConsoleIsOffAndOffersToTurnItOn)
{
    // Replaces the settings on disk before the window opens. The fake server keeps running as it
    // was started, so what the window says here comes from the file.
    QFile settings(dir.path() + QStringLiteral("/ShooterGame/Saved/Config/WindowsServer/GameUserSettings.ini"));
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
    // The spaces around the equals sign show that the file was written anew, since the text above
    // has none.
    EXPECT_TRUE(written.contains("RCONEnabled = True")) << written.toStdString();
    EXPECT_TRUE(commandsReceived().isEmpty());
}

TEST_F(ServerConsoleWindowTest, AClosedWindowChangesNothingLater)
{
    open();
    auto *command = window->findChild<QLineEdit *>(QStringLiteral("commandField"));
    command->setText(QStringLiteral("SaveWorld"));
    QTest::keyClick(command, Qt::Key_Return);
    // Closed without waiting for the answer, so the command may still be under way while the
    // window deletes itself.
    window->close();
    ASSERT_TRUE(QTest::qWaitFor([this] { return !window; }, 5000));
    // Once a later command has its answer, the closed window's has come and gone.
    ServerCommands later(registry, installDir());
    bool answered = false;
    // What the server answers does not matter here, just that the callback has run.
    later.send("ListPlayers", [&answered](const auto &) { answered = true; });
    EXPECT_TRUE(QTest::qWaitFor([&answered] { return answered; }, 10000));
}

}  // namespace
