// The update check against a fake SteamCMD that prints what app_info_print prints.
#include "server/update_check.h"
#include "support/caught_result.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

const QByteArray kManifest = "\"AppState\"\n{\n\t\"appid\"\t\t\"2430930\"\n\t\"buildid\"\t\t\"16601413\"\n}\n";

// The block of one answer, without SteamCMD's lines around it.
QByteArray appInfoBlock(const QByteArray &publicBuild)
{
    return "\"2430930\"\n{\n\t\"depots\"\n\t{\n\t\t\"branches\"\n\t\t{\n\t\t\t\"public\"\n\t\t\t{\n"
           "\t\t\t\t\"buildid\"\t\t\"" +
           publicBuild + "\"\n\t\t\t}\n\t\t}\n\t}\n}\n";
}

QByteArray appInfoPrint(const QByteArray &publicBuild)
{
    return "Logging in user 'anonymous' to Steam Public...OK\n"
           "AppID : 2430930, change number : 27140000/0\n" +
           appInfoBlock(publicBuild) + "Unloading Steam API...OK\n";
}

class UpdateCheckTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QDir().mkpath(steamCmd() + "/appcache"));
        ASSERT_TRUE(QFile::copy(QStringLiteral(HARBRIX_FAKE_CHILD), steamCmd() + "/steamcmd.exe"));
        write(steamCmd() + "/appcache/appinfo.vdf", "stale");
        ASSERT_TRUE(QDir().mkpath(install() + "/steamapps"));
        qputenv("FAKE_CHILD_ARGS_FILE", (dir.path() + "/args").toUtf8());
        qputenv("FAKE_CHILD_OUTPUT_FILE", (dir.path() + "/output").toUtf8());
    }

    void TearDown() override
    {
        qunsetenv("FAKE_CHILD_ARGS_FILE");
        qunsetenv("FAKE_CHILD_OUTPUT_FILE");
    }

    static void write(const QString &path, const QByteArray &bytes)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    QString steamCmd() const { return dir.path() + "/steamcmd"; }
    QString install() const { return dir.path() + "/server"; }

    // What a check ended with, as the tests below compare it.
    struct Checked {
        std::optional<std::string> installedBuild;
        std::optional<std::string> latestBuild;
        QString error;
        bool updateAvailable = false;
    };

    Checked check()
    {
        auto *check = new UpdateCheck((steamCmd() + "\\").toStdString(), install().toStdString());
        QSignalSpy finished(check, &UpdateCheck::finished);
        check->start();
        EXPECT_TRUE(finished.count() > 0 || finished.wait(20000));
        if (finished.isEmpty())
            return {};
        const auto &builds = caughtResult<Result<UpdateCheck::Builds>>(finished[0][0]);
        if (!builds)
            return {std::nullopt, std::nullopt, builds.failure().reason, false};
        return {builds.value().installedBuild, builds.value().latestBuild, {}, builds.value().updateAvailable()};
    }

    QTemporaryDir dir;
};

TEST_F(UpdateCheckTest, AsksSteamCmdAfreshAndTellsTheNewerBuild)
{
    write(install() + "/steamapps/appmanifest_2430930.acf", kManifest);
    write(dir.path() + "/output", appInfoPrint("16650021"));

    const Checked result = check();

    EXPECT_TRUE(result.error.isEmpty()) << result.error.toStdString();
    EXPECT_EQ(result.installedBuild, "16601413");
    EXPECT_EQ(result.latestBuild, "16650021");
    EXPECT_TRUE(result.updateAvailable);
    // Its cached information could hide the new build.
    EXPECT_FALSE(QFile::exists(steamCmd() + "/appcache/appinfo.vdf"));
    QFile args(dir.path() + "/args");
    ASSERT_TRUE(args.open(QIODevice::ReadOnly));
    EXPECT_EQ(args.readAll().split('\0').mid(0, 9),
              (QList<QByteArray>{"+login", "anonymous", "+app_info_update", "1", "+app_info_print", "2430930",
                                 "+app_info_print", "2430930", "+quit"}));
}

TEST_F(UpdateCheckTest, TheSameBuildIsUpToDate)
{
    write(install() + "/steamapps/appmanifest_2430930.acf", kManifest);
    write(dir.path() + "/output", appInfoPrint("16601413"));
    const Checked result = check();
    EXPECT_TRUE(result.error.isEmpty()) << result.error.toStdString();
    EXPECT_FALSE(result.updateAvailable);
}

TEST_F(UpdateCheckTest, SaysWhySteamCmdNamedNoBuild)
{
    write(install() + "/steamapps/appmanifest_2430930.acf", kManifest);
    write(dir.path() + "/output", "Connecting anonymously to Steam Public...FAILED (No Connection)\n");
    const Checked result = check();
    EXPECT_FALSE(result.updateAvailable);
    EXPECT_EQ(result.error, QStringLiteral("SteamCMD named no public build of the server (exit code 0; its last "
                                           "line: \"Connecting anonymously to Steam Public...FAILED (No "
                                           "Connection)\")."));
}

// What SteamCMD prints when asked twice in one run, through a pipe right after
// its cache was removed, and what the check makes of it.
struct AnswersCase {
    const char *name;
    QByteArray installedBuild;  // as the manifest names it
    QByteArray output;
    const char *latestBuild;  // nullptr: the check could not tell
    bool updateAvailable;
};

void PrintTo(const AnswersCase &row, std::ostream *out) { *out << row.name; }

class UpdateCheckOfTwoAnswers : public UpdateCheckTest, public ::testing::WithParamInterface<AnswersCase> {};

TEST_P(UpdateCheckOfTwoAnswers, TakesTheFirstCompleteAnswerAndNeverGuesses)
{
    write(install() + "/steamapps/appmanifest_2430930.acf",
          "\"AppState\"\n{\n\t\"buildid\"\t\t\"" + GetParam().installedBuild + "\"\n}\n");
    write(dir.path() + "/output", GetParam().output);

    const Checked result = check();

    EXPECT_EQ(result.latestBuild,
              GetParam().latestBuild ? std::optional<std::string>(GetParam().latestBuild) : std::nullopt);
    EXPECT_EQ(result.error.isEmpty(), GetParam().latestBuild != nullptr) << result.error.toStdString();
    EXPECT_EQ(result.updateAvailable, GetParam().updateAvailable);
    QFile args(dir.path() + "/args");
    ASSERT_TRUE(args.open(QIODevice::ReadOnly));
    EXPECT_EQ(args.readAll().split('\0').count("+app_info_print"), 2);
}

const QByteArray kSteamCmdLines = "Redirecting stderr to 'C:\\steamcmd\\logs\\stderr.txt'\n"
                                  "Logging in user 'anonymous' to Steam Public...OK\n"
                                  "Waiting for user info...OK\n";

INSTANTIATE_TEST_SUITE_P(
    SteamCmd, UpdateCheckOfTwoAnswers,
    ::testing::Values(
        AnswersCase{"FirstEmptySecondWhole", "16601413",
                    kSteamCmdLines + "\"2430930\"\n{\n}\n" + appInfoBlock("16650021") + "Unloading Steam API...OK\n",
                    "16650021", true},
        AnswersCase{"FirstCutSecondWhole", "16601413",
                    kSteamCmdLines + appInfoBlock("16650021").left(40) + "\n" + appInfoBlock("16650021"), "16650021",
                    true},
        AnswersCase{"BothEmpty", "16601413", kSteamCmdLines + "\"2430930\"\n{\n}\n\"2430930\"\n{\n}\n", nullptr, false},
        AnswersCase{"NothingPrinted", "16601413", "", nullptr, false},
        AnswersCase{"PublicBuildEmpty", "100", kSteamCmdLines + appInfoBlock("") + appInfoBlock(""), nullptr, false},
        AnswersCase{"PublicBuildNotANumber", "100", kSteamCmdLines + appInfoBlock("../x; rm") + appInfoBlock("abc"),
                    nullptr, false},
        AnswersCase{"InstalledBuildEmpty", "", kSteamCmdLines + appInfoBlock("200"), "200", false},
        AnswersCase{"InstalledBuildNotANumber", "abc", kSteamCmdLines + appInfoBlock("200"), "200", false},
        AnswersCase{"MoreDigitsIsNewer", "9999999", kSteamCmdLines + appInfoBlock("10000000"), "10000000", true},
        AnswersCase{"PublicOlderThanInstalled", "10000000", kSteamCmdLines + appInfoBlock("9999999"), "9999999",
                    false}),
    [](const auto &info) { return std::string(info.param.name); });

}  // namespace
