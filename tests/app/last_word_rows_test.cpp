// A server left down keeps saying why after Harbrix has started again: the
// real fake server (or a program that is not there) in a registry whose
// history is kept in a folder, then a new registry on that folder, as the next
// start of Harbrix makes it.
#include "app/last_word_rows.h"
#include "server/activity_history.h"
#include "server/last_word.h"
#include "server/process_registry.h"
#include "server/process_run.h"
#include "server/server_owner.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <optional>

namespace {

using namespace std::chrono_literals;

// One way for a server to be left down, together with the word that must be found for it after the
// next start.
struct WordCase {
    const char *name;
    // The fake server ends at once; otherwise the program is not there.
    bool crashes;
    // With this set, the registry starts the crashed server again until its limit is reached, and
    // the word is then about the restarts.
    bool restartAfterCrash;
    LastWord::Kind kind;
    // The beginning of the row's text after the server's name, such as "stopped: its start
    // failed".
    const char *said;
};

// Each case goes through two registries on one history file: leaveDown() fills the file and lets
// its registry go, then the test reads the file with a new history and registry.
class LastWordAcrossRestarts : public ::testing::TestWithParam<WordCase> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        // The fake server reads its behaviour from the environment it inherits, so these are set
        // before a run starts and removed afterwards for the other tests.
        qputenv("FAKE_SERVER_RCON_PORT", "0");
        qputenv("FAKE_SERVER_CRASH_AFTER_MS", "0");
    }

    void TearDown() override
    {
        qunsetenv("FAKE_SERVER_RCON_PORT");
        qunsetenv("FAKE_SERVER_CRASH_AFTER_MS");
    }

    QString historyFile() const { return folder.filePath(QStringLiteral("activity-history.json")); }
    std::string installDir() const { return folder.filePath(QStringLiteral("server")).toStdString(); }

    // Runs the server once as the case says, in a registry of its own, until it is left down.
    void leaveDown()
    {
        // The history is declared before the registry that points to it, so it is destroyed after
        // it. Both are gone when this method returns, which leaves just the file for the next
        // start.
        ActivityHistory history(historyFile());
        ProcessRegistry registry(nullptr, &history);
        const QString program = GetParam().crashes ? QStringLiteral(HARBRIX_FAKE_SERVER)
                                                   : folder.filePath(QStringLiteral("missing/ArkAscendedServer.exe"));
        // The registry is used for the first run and for later restarts through the same lambda.
        // It is captured by reference, which holds because the registry keeps the launch and so
        // the lambda. As the parent, the registry also owns the run.
        const auto start = [&registry, program]() -> ProcessRun * {
            auto *run = new ProcessRun(CommandLine{program.toStdString(), {}});
            run->setParent(&registry);
            run->start();
            return run;
        };
        ProcessRegistry::ServerLaunch launch;
        launch.start = start;
        launch.restartAfterCrash = GetParam().restartAfterCrash;
        // One restart after 10 ms keeps the case short: the server crashes, is started once more,
        // crashes again, and the registry gives up.
        CrashRestartLimits limits;
        limits.maxRestarts = 1;
        limits.delay = 10ms;
        launch.crashRestartLimits = limits;
        // launch.start is a copy of the lambda, so calling start() here does not depend on whether
        // launch has been moved from yet.
        registry.addServer(start(), installDir(), std::move(launch));
        // The word is waited for first, as a moment without a running process also occurs between
        // a crash and its restart.
        ASSERT_TRUE(QTest::qWaitFor([&] { return lastWordOf(history.of(installDir())).has_value(); }, 20000));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !registry.hasRunning(); }, 10000));
    }

    QTemporaryDir folder;
};

TEST_P(LastWordAcrossRestarts, TheRowOfTheNextStartSaysWhyAndOffersTheNextStep)
{
    leaveDown();

    // A second history on the same file stands for the next start; nothing of the first registry
    // is left in memory.
    ActivityHistory history(historyFile());
    ProcessRegistry registry(nullptr, &history);
    const std::optional<LastWord> word = lastWordOf(history.of(installDir()));
    ASSERT_TRUE(word.has_value());
    EXPECT_EQ(word->kind, GetParam().kind);

    LastWordRows rows(registry);
    rows.setServers({{firstServerId, installDir(), QStringLiteral("The Island")}});
    QSignalSpy run(&rows, &LastWordRows::runServerRequested);
    QSignalSpy shown(&rows, &LastWordRows::historyRequested);
    const QList<QLabel *> labels = rows.findChildren<QLabel *>();
    // One server with one word makes exactly one label, which the checks below rely on when they
    // take labels[0].
    ASSERT_EQ(labels.size(), 1);
    EXPECT_TRUE(labels[0]->text().startsWith(QStringLiteral("The Island: ") + GetParam().said))
        << labels[0]->text().toStdString();
    EXPECT_FALSE(labels[0]->toolTip().isEmpty());
    QPushButton *runButton = nullptr;
    QPushButton *historyButton = nullptr;
    for (QPushButton *button : rows.findChildren<QPushButton *>()) {
        if (button->text() == QStringLiteral("Run Server"))
            runButton = button;
        if (button->text() == QStringLiteral("History"))
            historyButton = button;
    }
    ASSERT_TRUE(runButton && historyButton);
    runButton->click();
    historyButton->click();
    EXPECT_EQ(run.count(), 1);
    ASSERT_EQ(shown.count(), 1);
    // The signal carries the install folder, which is the key the history is kept under.
    EXPECT_EQ(shown.at(0).at(0).value<std::string>(), installDir());

    // A start since says nothing of the old word.
    history.record(installDir(), QStringLiteral("Starting"), QStringLiteral("Run Server"),
                   QDateTime::currentDateTime());
    EXPECT_FALSE(lastWordOf(history.of(installDir())).has_value());
    // Either outcome is accepted: the label has been removed, or the widget as a whole is hidden.
    EXPECT_TRUE(rows.findChildren<QLabel *>().isEmpty() || rows.isHidden());
}

// A missing program and one that ends before it is ready give the same word. The third case
// differs from the second in restartAfterCrash alone, which turns the word into
// CrashRestartsGivenUp.
INSTANTIATE_TEST_SUITE_P(
    Ends, LastWordAcrossRestarts,
    ::testing::Values(WordCase{"NotThere", false, false, LastWord::Kind::StartFailed, "stopped: its start failed"},
                      WordCase{"EndedBeforeReady", true, false, LastWord::Kind::StartFailed,
                               "stopped: its start failed"},
                      WordCase{"CrashRestartsGivenUp", true, true, LastWord::Kind::CrashRestartsGivenUp,
                               "stopped: it crashed too often"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(LastWord, AFailedUpdateOffersToInstallTheServer)
{
    QTemporaryDir folder;
    // No file is given here, as this test does not start anew: the rows read the same history that
    // the test records into.
    ActivityHistory history;
    ProcessRegistry registry(nullptr, &history);
    const std::string installDir = folder.path().toStdString();
    history.record(installDir, QStringLiteral("Updating"), QStringLiteral("SteamCMD updates it."),
                   QDateTime::currentDateTime());
    // The event is recorded under the name that LastWord gives for this kind. It comes after
    // "Updating", so it is the newest entry and therefore the last word.
    history.record(installDir, LastWord::eventName(LastWord::Kind::UpdateFailed),
                   QStringLiteral("The update failed: SteamCMD ended with exit code 8."), QDateTime::currentDateTime());

    LastWordRows rows(registry);
    // The id 3 is passed in here and must come back in the signal.
    rows.setServers({{3, installDir, QStringLiteral("Ragnarok")}});
    QSignalSpy install(&rows, &LastWordRows::installServerRequested);
    for (QPushButton *button : rows.findChildren<QPushButton *>()) {
        if (button->text() == QStringLiteral("Install Server"))
            button->click();
    }
    // A missing button shows up here as a count of 0, since the loop above does not fail by
    // itself.
    ASSERT_EQ(install.count(), 1);
    EXPECT_EQ(install.at(0).at(0).value<ServerId>(), 3);
}

}  // namespace
