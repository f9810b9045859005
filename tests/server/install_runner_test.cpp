// An install run without any screen: what it says, how it ends, and how a
// cancel ends it, against a local HTTPS server, real archives and the fake SteamCMD.
#include "server/install_runner.h"

#include "platform/native_path.h"
#include "server/activity_history.h"
#include "server/process_registry.h"
#include "server/server_owner.h"
#include "server/steamcmd_command_line.h"
#include "support/exit_words.h"
#include "support/fake_child_control.h"
#include "support/https_server.h"
#include "support/zip_builder.h"

#include <QDir>
#include <QFile>
#include <QPointer>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QVariant>

#include <gtest/gtest.h>

#include <functional>

using namespace std::chrono_literals;

namespace {

// The path the runner asks the download host for; the archive has to be served at exactly this
// one.
const QByteArray kArchivePath = "/client/installer/steamcmd.zip";
const QString kSteamCmdOutput = QStringLiteral("Success! App '2430930' fully installed.");
const QString kAskedToQuit = QStringLiteral("Cancelling the installation: SteamCMD was asked to quit.");
// Said when SteamCMD was already at work. A cancel before it started touches no server files and
// has a shorter text.
const QString kMayNeedValidating = QStringLiteral(
    "Installation cancelled: the server's files may be incomplete, so run Install Server again to validate them.");
const QString kDownloadDropped =
    QStringLiteral("Installation cancelled: the download of steamcmd.zip was stopped and nothing of it was kept.");

// One finished signal, flattened so that a test can compare the whole list of ends at once and
// thereby also see that there was only one.
struct End {
    // Nothing when SteamCMD ran to its end.
    std::optional<InstallRunner::Failure> failure;
    QString reason;
    bool operator==(const End &) const = default;
};

// Lets a failed comparison show the failure by its enumerator's name instead of as raw bytes.
void PrintTo(const End &end, std::ostream *out)
{
    *out << (end.failure ? QVariant::fromValue(*end.failure).toString().toStdString() : "Completed") << ": "
         << end.reason.toStdString();
}

// Its members are public because the arrange functions of the failure table change them from
// outside the class.
class InstallRunnerTest : public ::testing::Test {
public:
    InstallRunnerTest()
    {
        // The line ending is the one Windows programs write, so tests trim the output before
        // comparing it.
        steamCmd.setOutput(kSteamCmdOutput.toUtf8() + "\r\n");
        request.commandPath = disk.filePath(QStringLiteral("steamcmd")).toStdString();
        request.appInstallDir = disk.filePath(QStringLiteral("server")).toStdString();
        request.login.anonymous = true;
        request.downloadHost = server.host().toStdString();
        // Accepts every file and notes its path, so an archive built by the test passes and the
        // number of checks can be counted.
        request.options.checkSignature = [this](const QString &path) -> Result<Done> {
            signatureChecks.append(path);
            return Done{};
        };
        // Short limits, so that a stuck download fails the test soon. A test with a slow transfer
        // has to raise them.
        request.options.downloadStallTimeout = 2s;
        request.options.downloadTimeLimit = 5s;
    }

    // The leading :: is needed: inside the class the plain name finds this member, which takes no
    // argument.
    std::string steamCmdDirectory() const { return ::steamCmdDirectory(request.commandPath); }
    QString steamCmdProgram() const { return nativePath(steamCmdExecutable(steamCmdDirectory())); }
    void serveSteamCmd() { server.serve(kArchivePath, HttpResponse::ok(makeZip(steamCmdPackage()))); }
    void serveNotFound() { server.serve(kArchivePath, HttpResponse::withStatus(404, "gone")); }
    void placeUnstartableSteamCmd()
    {
        // Puts a file where the runner looks for SteamCMD, so it skips the download and fails only
        // when starting it.
        FakeChild::installAt(steamCmdProgram());
#ifdef Q_OS_WIN
        // Windows has no execute bit: what cannot start there is a file that is no program.
        QFile notAProgram(steamCmdProgram());
        ASSERT_TRUE(notAProgram.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(notAProgram.write("not a program"), 13);
#else
        // Without the execute permission the file is still there but cannot be started.
        ASSERT_TRUE(QFile::setPermissions(steamCmdProgram(), QFile::ReadOwner | QFile::WriteOwner));
#endif
    }

    // Starts the install, recording all it says; `onLine` hears each line as it is said.
    void start(std::function<void(const QString &line)> onLine = {})
    {
        // The request has to be complete before this point. Nothing here deletes the runner: it
        // goes away by itself after it has finished, and waitUntilGone relies on that.
        runner = new InstallRunner(request, registry);
        // The registry serves as the context object: the connection ends with it, so no signal
        // reaches the fixture after that.
        QObject::connect(runner, &InstallRunner::lineAdded, &registry, [this, onLine](const QString &line) {
            // Recorded before onLine is called, so that whatever a cancel from inside onLine says
            // comes after the line that caused it.
            lines.append(line);
            if (onLine)
                onLine(line);
        });
        QObject::connect(runner, &InstallRunner::outputArrived, &registry,
                         [this](const QByteArray &chunk) { output += chunk; });
        QObject::connect(runner, &InstallRunner::finished, &registry, [this](const InstallRunner::End &end) {
            // An end with a value means SteamCMD ran to its end, and the value says how. Otherwise
            // it holds the kind of failure and the reason.
            if (end)
                ends.append({std::nullopt, end.value()});
            else
                ends.append({end.failure().kind, end.failure().reason});
        });
        runner->start();
    }

    // Waits until the runner has finished and is gone, so that nothing more can come from it.
    void waitUntilGone()
    {
        // Spins the event loop, which the runner needs to make progress and to be deleted. When 20
        // seconds are not enough, the lines so far show where it got stuck.
        EXPECT_TRUE(QTest::qWaitFor([this] { return runner.isNull(); }, 20000))
            << "lines:\n"
            << lines.join(QLatin1Char('\n')).toStdString();
    }

    // If the line was never said, indexOf gives -1 and all lines are returned, so a comparison
    // fails with the whole record in view.
    QStringList linesAfter(const QString &line) const { return lines.mid(lines.indexOf(line) + 1); }

    QString steamCmdOutcome() const
    {
        // How the latest listed run ended, or an empty string when nothing was listed.
        return registry.entries().isEmpty() ? QString() : registry.entries().back().outcome;
    }

    QTemporaryDir disk;
    HttpsServer server;
    FakeChild steamCmd;
    ProcessRegistry registry;
    InstallRequest request;
    // Does not own the runner; it turns null when the runner is deleted.
    QPointer<InstallRunner> runner;
    QStringList signatureChecks;
    QStringList lines;
    QByteArray output;
    QList<End> ends;
};

TEST_F(InstallRunnerTest, FetchesSteamCmdRunsItAndEndsOnce)
{
    serveSteamCmd();
    start();
    waitUntilGone();

    const QString installDir = QString::fromStdString(request.appInstallDir);
    EXPECT_EQ(lines,
              (QStringList{"Install steamcmd.", "Directory created: " + QString::fromStdString(steamCmdDirectory()),
                           "Install application.", "Application Directory: " + installDir, "app id: 2430930"}));
    EXPECT_EQ(output.trimmed(), kSteamCmdOutput.toUtf8());
    // Comparing the whole list also proves that finished came exactly once.
    EXPECT_EQ(ends, (QList<End>{{std::nullopt, QStringLiteral("exit code 0")}}));
    // The fake reports the arguments it was started with, so this checks the real command line and
    // not just what was announced.
    EXPECT_EQ(steamCmd.arguments(), (QStringList{"+login", "anonymous", "+force_install_dir", installDir, "+app_update",
                                                 "2430930", "validate", "+quit"}));
    // The one downloaded archive leads to one signature check.
    EXPECT_EQ(signatureChecks.size(), 1);
    ASSERT_EQ(registry.entries().size(), 1);
    const ProcessRegistry::Entry &run = registry.entries().front();
    EXPECT_EQ(run.kind, ProcessRegistry::Kind::SteamCmd);
    EXPECT_EQ(run.installDir, request.appInstallDir);
    EXPECT_FALSE(run.running);
    // The server's own history tells of the update.
    QStringList states;
    for (const ActivityHistory::Event &event : registry.history().of(request.appInstallDir))
        states.append(event.what + ": " + event.reason);
    // The latest event comes first, so the end of the update stands before its start.
    EXPECT_EQ(states, (QStringList{"Stopped: SteamCMD has ended (exit code 0).",
                                   "Updating: SteamCMD installs or updates the server's files."}));
    // An assertion, because the next line uses the pointer.
    ASSERT_NE(registry.ownerOf(request.appInstallDir), nullptr);
    EXPECT_EQ(registry.ownerOf(request.appInstallDir)->state(), ServerState::Stopped);
}

// arrange runs on the fixture before the start and sets up the one thing that goes wrong.
struct FailureCase {
    const char *name;
    std::function<void(InstallRunnerTest &test)> arrange;
    QString reason;  // the whole reason, or its start when it ends in "…"
    // Whether the registry lists a run of SteamCMD, which it does even when the program could not
    // be started.
    bool steamCmdListed;
    InstallRunner::Failure failure = InstallRunner::Failure::Failed;
};

void PrintTo(const FailureCase &row, std::ostream *out) { *out << row.name; }

// WithParamInterface adds only the parameter. TestWithParam would bring in a second
// ::testing::Test beside the fixture's own.
class InstallRunnerFailureTest : public InstallRunnerTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(InstallRunnerFailureTest, EndsOnceWithItsReason)
{
    GetParam().arrange(*this);
    start();
    waitUntilGone();

    // Has to stop the test when it fails, since front() needs an element.
    ASSERT_EQ(ends.size(), 1) << lines.join('\n').toStdString();
    EXPECT_EQ(ends.front().failure, GetParam().failure);
    QString expected = GetParam().reason;
    // Used for reasons that go on with details the table does not spell out. The mark is cut off
    // and the rest must be the beginning.
    if (expected.endsWith(u'…')) {
        expected.chop(1);
        EXPECT_TRUE(ends.front().reason.startsWith(expected)) << ends.front().reason.toStdString();
    } else {
        EXPECT_EQ(ends.front().reason, expected);
    }
    // The reason is said as a line too, once, and nothing is said after it.
    EXPECT_EQ(lines.last(), "Error: " + ends.front().reason);
    EXPECT_EQ(lines.filter(QStringLiteral("Error: ")).size(), 1);
    // Holds for every row, also for the one where SteamCMD is listed.
    EXPECT_FALSE(steamCmd.hasRun());
    EXPECT_EQ(registry.entries().size(), GetParam().steamCmdListed ? 1 : 0);
}

// A bad download host is a plain Failed, while a missing archive and a refused signature are
// SteamCmdNotFetched. The last row serves no archive, because the program is already in place.
INSTANTIATE_TEST_SUITE_P(
    Failures, InstallRunnerFailureTest,
    ::testing::Values(
        FailureCase{"DownloadNotFound", [](InstallRunnerTest &test) { test.serveNotFound(); },
                    "Exception: Failed to download file.", false, InstallRunner::Failure::SteamCmdNotFetched},
        FailureCase{"InvalidDownloadHost", [](InstallRunnerTest &test) { test.request.downloadHost = "no host/"; },
                    "Exception: Invalid download address …", false},
        FailureCase{"SignatureRefused",
                    [](InstallRunnerTest &test) {
                        // The download has to succeed here, or the run would end before the
                        // signature is looked at.
                        test.serveSteamCmd();
                        test.request.options.checkSignature = [](const QString &) {
                            return Result<Done>(Failure{"not signed by Valve"});
                        };
                    },
                    "Exception: not signed by Valve", false, InstallRunner::Failure::SteamCmdNotFetched},
        FailureCase{"SteamCmdCannotStart", [](InstallRunnerTest &test) { test.placeUnstartableSteamCmd(); },
                    "Cannot start …", true}),
    [](const auto &info) { return std::string(info.param.name); });

// Both rows end with the same reason. They differ in what is said on the way and in how the
// process ended.
struct SteamCmdCancelCase {
    const char *name;
    bool ignoresInterrupt;
    QStringList linesAfterWork;
    QString howItEnded;
};

void PrintTo(const SteamCmdCancelCase &row, std::ostream *out) { *out << row.name; }

class InstallRunnerSteamCmdCancelTest : public InstallRunnerTest,
                                        public ::testing::WithParamInterface<SteamCmdCancelCase> {};

TEST_P(InstallRunnerSteamCmdCancelTest, EndsOnceAsCancelled)
{
    // With the program in place there is no download, and the run goes straight to SteamCMD.
    FakeChild::installAt(steamCmdProgram());
    steamCmd.setOutput("working\n");
    // Far longer than waitUntilGone allows, so a cancel that fails to end the process shows up as
    // a timeout instead of passing by luck.
    steamCmd.setWaitAfterOutput(60s);
    if (GetParam().ignoresInterrupt)
        steamCmd.setIgnoreInterrupt();
    // The 0.2 seconds in the expected line come from this value. Only the row that ignores the
    // interrupt waits it out.
    request.options.steamCmdQuitTimeout = 200ms;
    start();
    // The output proves that the process is up, so the cancel meets a running SteamCMD and not one
    // still starting.
    ASSERT_TRUE(QTest::qWaitFor([this] { return output.contains("working"); }, 10000));

    runner->cancel();
    waitUntilGone();
    // The app id is the last line said before SteamCMD works, so what follows comes from the
    // cancel.
    EXPECT_EQ(linesAfter(QStringLiteral("app id: 2430930")), GetParam().linesAfterWork);
    EXPECT_EQ(ends, (QList<End>{{InstallRunner::Failure::Cancelled, kMayNeedValidating}}));
    EXPECT_EQ(steamCmdOutcome(), GetParam().howItEnded);
}

INSTANTIATE_TEST_SUITE_P(
    SteamCmd, InstallRunnerSteamCmdCancelTest,
    ::testing::Values(
        SteamCmdCancelCase{"QuitsWhenAsked", false, {kAskedToQuit, kMayNeedValidating}, kEndedByInterrupt},
        SteamCmdCancelCase{"EndedWhenItDoesNotQuit",
                           true,
                           {kAskedToQuit, "SteamCMD did not quit within 0.2 seconds, so its processes were ended.",
                            kMayNeedValidating},
                           kEndedByForce}),
    [](const auto &info) { return std::string(info.param.name); });

// The parameter says whether the cancel comes from inside the handler of a progress line (true) or
// from outside it.
class InstallRunnerDownloadCancelTest : public InstallRunnerTest, public ::testing::WithParamInterface<bool> {};

TEST_P(InstallRunnerDownloadCancelTest, DropsTheDownloadAtOnce)
{
    const bool fromProgressLine = GetParam();
    // Frequent progress lines, so that one with part of the body comes soon.
    request.options.downloadProgressInterval = 50ms;
    // The fixture's limit of 5 seconds could end this slow transfer before the cancel does.
    request.options.downloadTimeLimit = 60s;
    // Pieces of size / 300 + 1 bytes make at most 300 of them, one every 100 ms. An archive of
    // 3000 bytes would go out 11 at a time, in 273 pieces over some 27 seconds. The + 1 keeps the
    // pieces from being empty when the archive is under 300 bytes.
    const QByteArray archive = makeZip(steamCmdPackage());
    // Half a minute in all, far longer than the test waits.
    server.serve(kArchivePath, HttpResponse::trickling(archive, archive.size() / 300 + 1, 100ms));
    QSignalSpy closed(&server, &HttpsServer::connectionClosed);
    // Once some of the body is on the disk.
    const QRegularExpression partReceived(QStringLiteral("^Downloading steamcmd\\.zip: [1-9].* of "));
    // The pattern wants an amount that begins with 1 to 9, so a line that reports 0 received does
    // not count. Cancelling here calls the runner while it is still emitting its own signal.
    start([this, fromProgressLine, partReceived](const QString &line) {
        if (fromProgressLine && partReceived.match(line).hasMatch())
            runner->cancel();
    });
    // When the cancel comes from the progress line, it has already happened by the time this
    // returns.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !lines.filter(partReceived).isEmpty(); }, 10000));
    if (!fromProgressLine)
        runner->cancel();

    // Nothing of the transfer is left by the time the install says so.
    EXPECT_EQ(ends, (QList<End>{{InstallRunner::Failure::Cancelled, kDownloadDropped}}));
    // Hidden and system entries are listed as well, so a partial file under any name would be
    // found. The folder itself stays.
    EXPECT_EQ(QDir(nativePath(steamCmdDirectory()))
                  .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
              QStringList());
    // The server sees the connection close, so the transfer was really broken off and not merely
    // ignored.
    EXPECT_TRUE(closed.wait(5000));
    waitUntilGone();
    EXPECT_EQ(lines.last(), kDownloadDropped);
    // Checked again now that the runner is gone, since a late answer from the network could have
    // ended it a second time.
    EXPECT_EQ(ends.size(), 1);
    EXPECT_FALSE(steamCmd.hasRun());
}

INSTANTIATE_TEST_SUITE_P(Download, InstallRunnerDownloadCancelTest, ::testing::Bool(),
                         [](const auto &info) { return std::string(info.param ? "FromAProgressLine" : "Afterwards"); });

TEST_F(InstallRunnerTest, ACancelBetweenStepsKeepsSteamCmdFromStarting)
{
    // With SteamCMD in place the first step is skipped, so "Install application." is the first
    // line.
    FakeChild::installAt(steamCmdProgram());
    start([this](const QString &line) {
        // This line is said before SteamCMD is started, so the cancel falls between the steps. The
        // runner must notice it on return from its own signal.
        if (line == QStringLiteral("Install application."))
            runner->cancel();
    });
    waitUntilGone();

    EXPECT_EQ(lines, (QStringList{"Install application.", "Installation cancelled."}));
    // No advice to validate here: SteamCMD never ran, so it left no half-written files.
    EXPECT_EQ(ends, (QList<End>{{InstallRunner::Failure::Cancelled, QStringLiteral("Installation cancelled.")}}));
    EXPECT_FALSE(steamCmd.hasRun());
    // The run was not even listed, unlike one that was tried and could not start.
    EXPECT_TRUE(registry.entries().isEmpty());
}

}  // namespace
