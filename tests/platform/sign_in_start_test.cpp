// Starting Harbrix at sign-in through its one interface: on Windows the
// user's Run key (under Wine its registry), elsewhere the autostart entry in a
// configuration folder of the test's own.
#include "platform/sign_in_start.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

namespace {

class SignInStartTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(config.isValid());
        // The desktop's autostart folder is read below it; Windows' registry ignores it.
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
        // A Harbrix of the PC's user that starts at sign-in stays as it is.
        if (storedSignInStart())
            GTEST_SKIP() << "Harbrix starts at this user's sign-in already";
    }

    void TearDown() override
    {
        if (!IsSkipped()) {
            EXPECT_TRUE(stopStartingAtSignIn());
        }
        qunsetenv("XDG_CONFIG_HOME");
    }

    QTemporaryDir config;
};

TEST_F(SignInStartTest, WritesReadsAndRemovesTheCommandThatStartsHarbrixInTheTray)
{
    const QString executable = QDir(config.path()).filePath(QStringLiteral("Program Files/Harbrix/harbrix.exe"));
    ASSERT_TRUE(stopStartingAtSignIn());
    EXPECT_EQ(storedSignInStart(), std::nullopt);

    ASSERT_TRUE(startAtSignIn(executable));
    const QString expected = QStringLiteral("\"") + QDir::toNativeSeparators(executable) + QStringLiteral("\" --tray");
    EXPECT_EQ(signInStartCommand(executable), expected);
    EXPECT_EQ(storedSignInStart(), std::optional<QString>(expected));

    ASSERT_TRUE(stopStartingAtSignIn());
    EXPECT_EQ(storedSignInStart(), std::nullopt);
    // Nothing left to remove is no failure.
    EXPECT_TRUE(stopStartingAtSignIn());
}

}  // namespace
