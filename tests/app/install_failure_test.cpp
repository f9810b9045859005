// How the install workflow ends when a step fails: one "Error: " line, an idle
// home screen with its console open, and the confirmed values kept.
#include "app/install_dialog.h"
#include "server/steamcmd_command_line.h"
#include "platform/native_path.h"
#include "preferences/preference_keys.h"
#include "preferences/preference_store.h"
#include "preferences/settings_service.h"
#include "support/file_size_limit.h"
#include "support/home_page_driver.h"
#include "support/install_fixture.h"

#include <QAbstractButton>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

QString q(const std::string &text) { return QString::fromStdString(text); }

using InstallFailureTest = InstallFixture;

struct DownloadFailureCase {
    const char *name;
    std::function<HttpResponse()> response;
    QString errorLine;  // the whole line, or its start when it ends in "…"
};

void PrintTo(const DownloadFailureCase &row, std::ostream *out) { *out << row.name; }

class BootstrapFailureTest : public InstallFixture, public ::testing::WithParamInterface<DownloadFailureCase> {};

TEST_P(BootstrapFailureTest, EndsWithOneErrorLine)
{
    server.serve(archiveUrlPath, GetParam().response());
    server.serve("/elsewhere/steamcmd.zip", HttpResponse::ok(makeZip(InstallFixture::steamCmdPackage())));
    confirmInstall([](InstallDialog &dialog) { setText(dialog, "loginId", "kept"); });
    waitForEntries(3);

    const QStringList lines = entries();
    EXPECT_EQ(lines.mid(0, 2), (QStringList{"Install steamcmd.", "Directory created: " + q(steamCmdDirectory())}));
    ASSERT_FALSE(lines.isEmpty());
    QString expected = GetParam().errorLine;
    if (expected.endsWith(u'…')) {
        expected.chop(1);
        EXPECT_TRUE(lines.last().startsWith(expected)) << lines.last().toStdString();
    } else {
        EXPECT_EQ(lines.last(), expected);
    }
    EXPECT_EQ(lines.filter(QRegularExpression("^Error: ")).size(), 1);
    EXPECT_FALSE(home->isBusy());
    EXPECT_TRUE(home->isConsoleVisible());
    EXPECT_FALSE(steamCmd.hasRun());
    EXPECT_TRUE(signatureChecks.isEmpty());
    EXPECT_EQ(SettingsService(store).loginId(), "kept");
    for (const HttpRequest &request : server.requests())
        EXPECT_EQ(request.path, archiveUrlPath) << "a redirect was followed";
    // The directory the attempt made goes with it, and a dialog says what to try.
    EXPECT_FALSE(QFileInfo::exists(nativePath(steamCmdDirectory())));
    QDialog *told = shownDialog(home.get(), QStringLiteral("steamCmdNotFetchedDialog"));
    ASSERT_NE(told, nullptr);
    EXPECT_TRUE(static_cast<QMessageBox *>(told)->text().contains(lines.last().mid(QStringLiteral("Error: ").size())));
    EXPECT_NE(buttonLabelled(told, QStringLiteral("Try Again")), nullptr);
}

// SteamCMD's directory that was there before a failed download stays, with what it held.
TEST_F(InstallFailureTest, AFailedDownloadKeepsTheDirectoryThatWasThere)
{
    const QString directory = nativePath(steamCmdDirectory());
    ASSERT_TRUE(QDir().mkpath(directory));
    QFile kept(directory + QStringLiteral("/kept.txt"));
    ASSERT_TRUE(kept.open(QIODevice::WriteOnly));
    kept.close();
    server.serve(archiveUrlPath, HttpResponse::withStatus(404, "gone"));
    confirmInstall();
    waitForEntries(3);
    EXPECT_TRUE(QFileInfo::exists(kept.fileName()));
    EXPECT_FALSE(QFileInfo::exists(nativePath(steamCmdArchive(steamCmdDirectory()))));
}

QByteArray archiveWithoutSteamCmd() { return makeZip({{"package/", {}}, {"package/readme.txt", "no program here"}}); }

INSTANTIATE_TEST_SUITE_P(
    Failures, BootstrapFailureTest,
    ::testing::Values(
        DownloadFailureCase{"NotFound", [] { return HttpResponse::withStatus(404, "gone"); },
                            "Error: Exception: Failed to download file."},
        DownloadFailureCase{"Redirect", [] { return HttpResponse::redirect(302, "/elsewhere/steamcmd.zip"); },
                            "Error: Exception: Failed to download file."},
        DownloadFailureCase{"StalledServer", [] { return HttpResponse::stalled(); },
                            "Error: The download from 127.0.0.1 stalled: nothing arrived for 2 seconds."},
        DownloadFailureCase{"ArchiveWithoutSteamCmd", [] { return HttpResponse::ok(archiveWithoutSteamCmd()); },
                            "Error: Exception: steamcmd.exe notfound."},
        DownloadFailureCase{"NotAnArchive", [] { return HttpResponse::ok("<html>maintenance</html>"); },
                            "Error: Cannot read …"},
        DownloadFailureCase{"FarLargerThanSteamCmd",
                            [] {
                                HttpResponse response = HttpResponse::ok(makeZip(InstallFixture::steamCmdPackage()));
                                response.declaredLength = qint64(3) << 30;
                                return response;
                            },
                            "Error: The download from 127.0.0.1 was stopped: it is larger than 64.0 MB, far more than "
                            "a SteamCMD archive."},
        DownloadFailureCase{
            "TricklingServer",
            [] { return HttpResponse::trickling(makeZip(InstallFixture::steamCmdPackage()), 1, 100ms); },
            "Error: The download from 127.0.0.1 did not finish within 5 seconds (…"},
        DownloadFailureCase{"DamagedCompression",
                            [] {
                                HttpResponse response = HttpResponse::ok("not compressed at all");
                                response.headers.append({QByteArray("Content-Encoding"), QByteArray("gzip")});
                                return response;
                            },
                            "Error: Decompression failed: the server sent the file compressed (gzip), but the "
                            "compressed data is damaged, so it could not be read."},
        DownloadFailureCase{"DamagedArchive",
                            [] {
                                QByteArray archive = makeZip({{"steamcmd.exe", "a program", true}}, true);
                                archive[archive.indexOf("a program")] = 'A';
                                return HttpResponse::ok(archive);
                            },
                            "Error: Cannot unpack steamcmd.exe: its content does not match its CRC-32 checksum, so "
                            "the archive is damaged."}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(InstallFailureTest, NoArchiveIsLeftBehindByAFailedDownload)
{
    server.serve(archiveUrlPath, HttpResponse::withStatus(404, "gone"));
    confirmInstall();
    waitForEntries(3);
    EXPECT_FALSE(QFileInfo::exists(nativePath(steamCmdArchive(steamCmdDirectory()))));
}

TEST_F(InstallFailureTest, AnUntrustedServerIsRefused)
{
    HttpsServer impostor(TestCertificates::instance().untrusted);
    impostor.serve(archiveUrlPath, HttpResponse::ok(makeZip(InstallFixture::steamCmdPackage())));
    store.setText(preference_keys::downloadHost.name, impostor.host().toStdString());
    confirmInstall();
    waitForEntries(3);
    EXPECT_TRUE(entries().last().startsWith("Error: ")) << entries().last().toStdString();
    EXPECT_TRUE(impostor.requests().isEmpty());
    EXPECT_FALSE(steamCmd.hasRun());
}

struct SignatureCase {
    const char *name;
    bool platformCheck;
    QString errorStart;
};

void PrintTo(const SignatureCase &row, std::ostream *out) { *out << row.name; }

class SignatureFailureTest : public InstallFixture, public ::testing::WithParamInterface<SignatureCase> {};

TEST_P(SignatureFailureTest, TheUnpackedProgramIsRemovedAndNeverRun)
{
    QStringList checked;
    const SignatureCheck check = GetParam().platformCheck ? SignatureCheck(checkValveSignature) : [](const QString &) {
        return Result<Done>(Failure{"not signed by Valve"});
    };
    InstallOptions options;
    options.checkSignature = [&checked, check](const QString &path) {
        checked.append(path);
        return check(path);
    };
    options.downloadStallTimeout = 2s;
    home->setInstallOptions(options);
    serveArchive(steamCmdPackage());
    const QString executable = nativePath(steamCmdExecutable(steamCmdDirectory()));

    // A second install must fetch and check again, never run what the first refused.
    // The first removed the directory it had made, so the second makes it again.
    for (int attempt = 0; attempt < 2; ++attempt) {
        const QString directoryLine = QStringLiteral("Directory created: ");
        const qsizetype before = entries().size();
        confirmInstall();
        waitForEntries(before + 4);

        const QStringList lines = entries().mid(before);
        ASSERT_EQ(lines.size(), 4) << lines.join('\n').toStdString();
        EXPECT_EQ(lines.mid(0, 2), (QStringList{"Install steamcmd.", directoryLine + q(steamCmdDirectory())}));
        EXPECT_EQ(lines[2], "Removed the unpacked " + QDir::toNativeSeparators(QDir::cleanPath(executable)) +
                                ": it failed the signature check, so it is not run.");
        EXPECT_TRUE(lines[3].startsWith(GetParam().errorStart)) << lines[3].toStdString();
        EXPECT_FALSE(QFileInfo::exists(executable));
        EXPECT_FALSE(steamCmd.hasRun());
        EXPECT_FALSE(home->isBusy());
    }
    EXPECT_EQ(server.requests().size(), 2);
    ASSERT_EQ(checked.size(), 2);
    // Checked beside its place, before it could stand there.
    for (const QString &path : checked)
        EXPECT_EQ(QFileInfo(path).absolutePath(), QFileInfo(executable).absolutePath()) << path.toStdString();
    EXPECT_FALSE(checked.contains(executable));
    EXPECT_TRUE(QDir(nativePath(steamCmdDirectory())).entryList({"*.part"}, QDir::Files | QDir::Hidden).isEmpty());
}

#ifdef Q_OS_WIN
// Windows' own check refuses a program that carries no signature.
const SignatureCase systemCheckCase{"UnsignedUnderTheSystemCheck", true, "Error: Exception: "};
#else
// Without the operating system's check, nothing fetched is trusted.
const SignatureCase systemCheckCase{"NoCheckOnThisPlatform", true, "Error: Exception: The signature of "};
#endif

INSTANTIATE_TEST_SUITE_P(Checks, SignatureFailureTest,
                         ::testing::Values(SignatureCase{"RejectedSignature", false,
                                                         "Error: Exception: not signed by Valve"},
                                           systemCheckCase),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(InstallFailureTest, AnUnpackingCutShortLeavesNoProgramForTheNextInstall)
{
    if (!FileSizeLimit::available())
        GTEST_SKIP() << "needs a per-process file size limit";
    const QByteArray archive = makeZip(InstallFixture::steamCmdPackage());
    const QByteArray program = fakeChildProgram();
    // Room for the archive, not for the program it unpacks to.
    ASSERT_LT(archive.size() + 4096, program.size());
    serveArchive(steamCmdPackage());
    const QString executable = nativePath(steamCmdExecutable(steamCmdDirectory()));
    {
        const FileSizeLimit full(archive.size() + 4096);
        confirmInstall();
        waitForEntries(3);
    }
    const QString error = entries().last();
    EXPECT_TRUE(error.startsWith("Error: Cannot write file " + executable + ": ")) << error.toStdString();
    EXPECT_FALSE(error.contains("Unknown error")) << error.toStdString();
    EXPECT_FALSE(QFileInfo::exists(executable));

    const qsizetype before = entries().size();
    confirmInstall();
    waitForEntries(before + 6);
    EXPECT_EQ(entries().last(), steamCmdOutput);
    EXPECT_EQ(steamCmd.arguments().size(), 8);
    EXPECT_EQ(server.requests().size(), 2);
}

TEST_F(InstallFailureTest, SteamCmdThatCannotStartIsReportedWithoutItsArguments)
{
    const QString executable = nativePath(steamCmdExecutable(steamCmdDirectory()));
    FakeChild::installAt(executable);
#ifdef Q_OS_WIN
    // Windows has no execute bit: what cannot start there is a file that is no program.
    QFile notAProgram(executable);
    ASSERT_TRUE(notAProgram.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(notAProgram.write("not a program"), 13);
    notAProgram.close();
#else
    ASSERT_TRUE(QFile::setPermissions(executable, QFile::ReadOwner | QFile::WriteOwner));
#endif
    confirmInstall([](InstallDialog &dialog) {
        setAnonymous(dialog, false);
        setText(dialog, "loginId", "gaben");
        setText(dialog, "password", "hunter2-secret");
    });
    waitForEntries(4);

    const QString error = entries().last();
    EXPECT_TRUE(error.startsWith("Error: ")) << error.toStdString();
    EXPECT_TRUE(error.contains(q(steamCmdExecutable(steamCmdDirectory())))) << error.toStdString();
    EXPECT_FALSE(error.contains("hunter2-secret"));
    EXPECT_FALSE(error.contains("+login"));
    EXPECT_FALSE(home->isBusy());
    EXPECT_EQ(SettingsService(store).password(), "hunter2-secret");
}

TEST_F(InstallFailureTest, CancelClosesTheConsoleAndStoresNothing)
{
    buttonLabelled(home.get(), "Open Console")->click();
    ASSERT_TRUE(home->isConsoleVisible());
    InstallDialog *dialog = openInstallDialog(*home);
    ASSERT_NE(dialog, nullptr);
    setText(*dialog, "commandPath", "D:\\elsewhere");
    setText(*dialog, "appInstallDir", "D:\\server");
    setAnonymous(*dialog, false);
    buttonLabelled(dialog, "Cancel")->click();

    EXPECT_EQ(shownInstallDialog(*home), nullptr);
    EXPECT_FALSE(home->isConsoleVisible());
    EXPECT_FALSE(home->isBusy());
    const SettingsService settings(store);
    EXPECT_EQ(settings.commandPath(), commandPathText());
    EXPECT_EQ(settings.server(firstServerId).appInstallDir(), installDirectory());
    EXPECT_TRUE(settings.useAnonymousAccess());
    EXPECT_TRUE(entries().isEmpty());
}

TEST_F(InstallFailureTest, DismissingTheDialogChangesNothing)
{
    buttonLabelled(home.get(), "Open Console")->click();
    InstallDialog *dialog = openInstallDialog(*home);
    ASSERT_NE(dialog, nullptr);
    setText(*dialog, "appInstallDir", "D:\\server");
    QTest::keyClick(dialog, Qt::Key_Escape);

    EXPECT_EQ(shownInstallDialog(*home), nullptr);
    EXPECT_TRUE(home->isConsoleVisible());
    EXPECT_EQ(SettingsService(store).server(firstServerId).appInstallDir(), installDirectory());
    EXPECT_TRUE(entries().isEmpty());
    EXPECT_FALSE(steamCmd.hasRun());
}

TEST_F(InstallFailureTest, AHomeScreenGoneDuringTheDownloadIsLeftAlone)
{
    server.serve(archiveUrlPath, HttpResponse::stalled());
    QSignalSpy requested(&server, &HttpsServer::requestReceived);
    confirmInstall();
    ASSERT_TRUE(requested.wait(20000));
    QSignalSpy closed(&server, &HttpsServer::connectionClosed);
    home.reset();
    // The transfer goes with its screen instead of running into its time-out.
    ASSERT_TRUE(closed.wait(20000));
    QCoreApplication::processEvents();
    EXPECT_FALSE(QFileInfo::exists(nativePath(steamCmdArchive(steamCmdDirectory()))));
    EXPECT_FALSE(steamCmd.hasRun());
}

}  // namespace

namespace {

TEST_F(InstallFailureTest, WhileBusyOnlyTheConsoleButtonsCanBePressed)
{
    server.serve(archiveUrlPath, HttpResponse::stalled());
    confirmInstall();
    ASSERT_TRUE(home->isBusy());

    for (const char *action : {"Settings", "Install Server", "Game Settings", "Run Server"})
        EXPECT_FALSE(buttonLabelled(home.get(), QString::fromLatin1(action))->isEnabled()) << action;
    QAbstractButton *closeConsole = buttonLabelled(home.get(), QStringLiteral("Close Console"));
    ASSERT_TRUE(closeConsole && closeConsole->isEnabled());
    closeConsole->click();
    EXPECT_FALSE(home->isConsoleVisible());
    buttonLabelled(home.get(), QStringLiteral("Open Console"))->click();
    EXPECT_TRUE(home->isConsoleVisible());
}

}  // namespace
