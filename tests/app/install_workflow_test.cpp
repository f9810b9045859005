// The install workflow from "Install Server" to SteamCMD's end, against a
// local HTTPS server, real archives and the fake SteamCMD.
#include "app/install_dialog.h"
#include "server/steamcmd_command_line.h"
#include "platform/native_path.h"
#include "preferences/settings_service.h"
#include "support/home_page_driver.h"
#include "support/install_fixture.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTest>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

QString q(const std::string &text) { return QString::fromStdString(text); }

QStringList anonymousArguments(const QString &installDir)
{
    return {"+login", "anonymous", "+force_install_dir", installDir, "+app_update", "2430930", "validate", "+quit"};
}

using InstallWorkflowTest = InstallFixture;

TEST_F(InstallWorkflowTest, BootstrapsSteamCmdFromNothingAndRunsIt)
{
    serveArchive(steamCmdPackage());
    confirmInstall();
    EXPECT_TRUE(home->isBusy());
    EXPECT_TRUE(home->isConsoleVisible());
    waitForEntries(6);

    EXPECT_EQ(entries(),
              (QStringList{"Install steamcmd.", "Directory created: " + q(steamCmdDirectory()), "Install application.",
                           "Application Directory: " + q(installDirectory()), "app id: 2430930", steamCmdOutput}));
    EXPECT_EQ(steamCmd.arguments(), anonymousArguments(q(installDirectory())));
    const QString unpacked = nativePath(steamCmdDirectory());
    EXPECT_TRUE(QFileInfo(unpacked + "package/steam_cmd_win32.manifest").isFile());
    EXPECT_TRUE(QFileInfo(unpacked + "public/steambootstrapper_english.txt").isFile());
    EXPECT_TRUE(QFileInfo(unpacked + "steamcmd.zip").isFile()) << "the archive stays where it is";
    // The program was checked whole, beside its place, before it took it.
    const QString executable = nativePath(steamCmdExecutable(steamCmdDirectory()));
    ASSERT_EQ(signatureChecks.size(), 1);
    EXPECT_EQ(QFileInfo(signatureChecks.front()).absolutePath(), QFileInfo(executable).absolutePath());
    EXPECT_NE(signatureChecks.front(), executable);
    EXPECT_TRUE(QFileInfo(executable).isExecutable());
    EXPECT_EQ(QDir(unpacked).entryList(QDir::Files), (QStringList{"steamcmd.exe", "steamcmd.zip"}));
    ASSERT_EQ(server.requests().size(), 1);
    EXPECT_EQ(server.requests().front().path, archiveUrlPath);
    EXPECT_FALSE(home->isBusy());
    EXPECT_TRUE(home->isConsoleVisible());
}

TEST_F(InstallWorkflowTest, ALongDownloadTellsHowMuchHasArrived)
{
    InstallOptions options;
    options.checkSignature = [](const QString &) { return Result<Done>(Done{}); };
    options.downloadProgressInterval = 100ms;
    home->setInstallOptions(options);
    const QByteArray archive = makeZip(steamCmdPackage());
    // About a second in all.
    server.serve(archiveUrlPath, HttpResponse::trickling(archive, archive.size() / 20 + 1, 50ms));
    confirmInstall();
    waitForEntries(7);

    const QStringList lines = entries();
    const qsizetype firstProgress = lines.indexOf(QRegularExpression("Downloading steamcmd\\.zip: .*"));
    ASSERT_EQ(firstProgress, 2) << lines.join('\n').toStdString();
    // The whole size is known once the response's head has come.
    const QRegularExpression progress(
        "^Downloading steamcmd\\.zip: [0-9.]+ (bytes|KB|MB)( of [0-9.]+ (KB|MB))? received\\.$");
    const QStringList progressLines = lines.filter(QRegularExpression("^Downloading "));
    for (const QString &line : progressLines)
        EXPECT_TRUE(progress.match(line).hasMatch()) << line.toStdString();
    EXPECT_TRUE(progressLines.last().contains(" of ")) << progressLines.last().toStdString();
    // Otherwise the workflow's lines, in their order.
    QStringList others = lines;
    others.removeIf([](const QString &line) { return line.startsWith("Downloading "); });
    EXPECT_EQ(others,
              (QStringList{"Install steamcmd.", "Directory created: " + q(steamCmdDirectory()), "Install application.",
                           "Application Directory: " + q(installDirectory()), "app id: 2430930", steamCmdOutput}));
}

TEST_F(InstallWorkflowTest, PresentSteamCmdIsRunWithoutAnyDownload)
{
    FakeChild::installAt(nativePath(steamCmdExecutable(steamCmdDirectory())));
    serveArchive(steamCmdPackage());
    confirmInstall();
    waitForEntries(4);

    EXPECT_EQ(entries(), (QStringList{"Install application.", "Application Directory: " + q(installDirectory()),
                                      "app id: 2430930", steamCmdOutput}));
    EXPECT_TRUE(server.requests().isEmpty());
    EXPECT_TRUE(signatureChecks.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(nativePath(steamCmdArchive(steamCmdDirectory()))));
}

TEST_F(InstallWorkflowTest, ANonZeroExitOfSteamCmdCountsAsTheEnd)
{
    FakeChild::installAt(nativePath(steamCmdExecutable(steamCmdDirectory())));
    steamCmd.setExitCode(8);
    confirmInstall();
    waitForEntries(4);
    EXPECT_EQ(entries().last(), steamCmdOutput);
    EXPECT_FALSE(home->isBusy());
}

struct LoginCase {
    const char *name;
    bool anonymous;
    QString twoFactorCode;
    QStringList expected;  // with "<dir>" for the install directory
};

void PrintTo(const LoginCase &row, std::ostream *out) { *out << row.name; }

class InstallLoginTest : public InstallFixture, public ::testing::WithParamInterface<LoginCase> {};

TEST_P(InstallLoginTest, PassesTheLoginForm)
{
    FakeChild::installAt(nativePath(steamCmdExecutable(steamCmdDirectory())));
    confirmInstall([](InstallDialog &dialog) {
        setAnonymous(dialog, GetParam().anonymous);
        setText(dialog, "loginId", "gaben");
        setText(dialog, "password", "p@ss word");
        setText(dialog, "twoFactorCode", GetParam().twoFactorCode);
    });
    waitForEntries(4);

    QStringList expected = GetParam().expected;
    expected.replaceInStrings("<dir>", q(installDirectory()));
    EXPECT_EQ(steamCmd.arguments(), expected);
    // The login is stored in either form; the code never is.
    const SettingsService settings(store);
    EXPECT_EQ(settings.useAnonymousAccess(), GetParam().anonymous);
    EXPECT_EQ(settings.loginId(), "gaben");
    EXPECT_EQ(settings.password(), "p@ss word");
}

INSTANTIATE_TEST_SUITE_P(Forms, InstallLoginTest,
                         ::testing::Values(LoginCase{"AnonymousIgnoresTheLoginFields",
                                                     true,
                                                     "K3Y",
                                                     {"+login", "anonymous", "+force_install_dir", "<dir>",
                                                      "+app_update", "2430930", "validate", "+quit"}},
                                           LoginCase{"AccountWithoutCodePassesAnEmptyCode",
                                                     false,
                                                     "",
                                                     {"+login", "gaben", "p@ss word", "", "+force_install_dir", "<dir>",
                                                      "+app_update", "2430930", "validate", "+quit"}},
                                           LoginCase{"AccountWithCode",
                                                     false,
                                                     "K3Y",
                                                     {"+login", "gaben", "p@ss word", "K3Y", "+force_install_dir",
                                                      "<dir>", "+app_update", "2430930", "validate", "+quit"}}),
                         [](const auto &info) { return std::string(info.param.name); });

// Windows-style command paths, relative to a working directory on the test's disk.
class InstallCommandPathTest : public InstallFixture, public ::testing::WithParamInterface<const char *> {
protected:
    void SetUp() override
    {
        previousDirectory = QDir::currentPath();
        ASSERT_TRUE(QDir::setCurrent(disk.path()));
    }
    void TearDown() override { QDir::setCurrent(previousDirectory); }

    // Where the typed path starts. On Windows "C:\steamcmd" is the real one, so
    // there the test's disk is written out in full; elsewhere "C:" is a folder
    // in the working directory, the test's disk.
    QString root() const
    {
#ifdef Q_OS_WIN
        return QDir::toNativeSeparators(disk.path());
#else
        return QStringLiteral("C:");
#endif
    }

    QString previousDirectory;
};

TEST_P(InstallCommandPathTest, BothFormsUseOneDirectoryAndAreStoredAsTyped)
{
    const QString typed = root() + QString::fromUtf8(GetParam());
    FakeChild::installAt(nativePath((root() + QStringLiteral("\\steamcmd\\steamcmd.exe")).toStdString()));
    confirmInstall([&typed](InstallDialog &dialog) {
        setText(dialog, "commandPath", typed);
        setText(dialog, "appInstallDir", "");
    });
    waitForEntries(4);

    // The empty install directory falls back to the text as typed.
    EXPECT_EQ(entries(), (QStringList{"Install application.", "Application Directory: " + typed, "app id: 2430930",
                                      steamCmdOutput}));
    EXPECT_EQ(steamCmd.arguments(), anonymousArguments(typed));
    EXPECT_EQ(SettingsService(store).commandPath(), typed.toStdString());
    EXPECT_EQ(SettingsService(store).server(firstServerId).appInstallDir(), "");

    // The fallback stays with the home screen: a launch uses the same directory.
    ASSERT_TRUE(QTest::qWaitFor([this] { return !home->isBusy(); }, 20000));
    QAbstractButton *run = buttonLabelled(home.get(), "Run Server");
    ASSERT_NE(run, nullptr);
    run->click();
    QWidget *notice = home->findChild<QWidget *>("runServerDialog");
    ASSERT_NE(notice, nullptr);
    buttonLabelled(notice, "Run Server")->click();
    EXPECT_TRUE(QTest::qWaitFor([this] { return entries().size() >= 8; }, 20000));
    EXPECT_EQ(entries().mid(4, 3), (QStringList{"Run Server.", "Application Directory: " + typed, "app id: 2430930"}));
}

INSTANTIATE_TEST_SUITE_P(Texts, InstallCommandPathTest, ::testing::Values("\\steamcmd", "\\steamcmd\\"),
                         [](const auto &info) {
                             return std::string(QByteArray(info.param).endsWith('\\') ? "TrailingBackslash"
                                                                                      : "NoTrailingBackslash");
                         });

TEST_F(InstallWorkflowTest, AnEmptyCommandPathLooksInTheRootDirectory)
{
    // No archive is served, so nothing is written into the root directory.
    confirmInstall([](InstallDialog &dialog) { setText(dialog, "commandPath", ""); });
    waitForEntries(3);
    EXPECT_EQ(entries(), (QStringList{"Install steamcmd.", "Directory already exists: \\",
                                      "Error: Exception: Failed to download file."}));
    EXPECT_EQ(SettingsService(store).commandPath(), "");
}

TEST_F(InstallWorkflowTest, AnEntryLeadingOutOfTheDirectoryIsSkipped)
{
    // Nested, so that both escapes would still land on the test's disk.
    const QString nested = onDisk("nest/steamcmd");
    QList<ZipEntry> archive = steamCmdPackage();
    archive.insert(1, {"../escaped.txt", "outside"});
    archive.insert(2, {"..\\..\\escaped.txt", "further outside"});
    serveArchive(archive);
    confirmInstall([&nested](InstallDialog &dialog) { setText(dialog, "commandPath", nested); });
    waitForEntries(8);

    EXPECT_FALSE(QFileInfo::exists(onDisk("nest/escaped.txt")));
    EXPECT_FALSE(QFileInfo::exists(onDisk("escaped.txt")));
    EXPECT_TRUE(QFileInfo(nested + "/package/steam_cmd_win32.manifest").isFile());
    EXPECT_EQ(entries().filter("../escaped.txt").size(), 1);
    EXPECT_EQ(entries().filter("..\\..\\escaped.txt").size(), 1);
    EXPECT_EQ(entries().last(), steamCmdOutput);
}

}  // namespace
