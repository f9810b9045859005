// An install started from a home screen of the application's, whose list of
// runs and console outlive the screen: the install goes on when the screen goes.
#include "console/application_console.h"
#include "console/console_lines.h"
#include "platform/native_path.h"
#include "server/process_registry.h"
#include "server/steamcmd_command_line.h"
#include "support/install_fixture.h"

#include <QTest>

#include <gtest/gtest.h>

namespace {

class InstallLifetimeTest : public InstallFixture {
protected:
    InstallLifetimeTest()
    {
        home = std::make_unique<MyHomePage>(registry, console);
        InstallOptions options;
        options.checkSignature = [](const QString &) { return Result<Done>(Done{}); };
        home->setInstallOptions(options);
        home->show();
        EXPECT_TRUE(QTest::qWaitFor([this] { return home->hasSettingsService(); }, 20000));
    }
    // The screen goes before the parts it was given.
    ~InstallLifetimeTest() override { home.reset(); }

    ProcessRegistry registry;
    ApplicationConsole console;
};

TEST_F(InstallLifetimeTest, TheInstallGoesOnWhenItsScreenHasGone)
{
    FakeChild::installAt(nativePath(steamCmdExecutable(steamCmdDirectory())));
    confirmInstall();
    ASSERT_TRUE(home->isBusy());
    home.reset();

    ASSERT_TRUE(QTest::qWaitFor(
        [this] { return registry.entries().size() == 1 && !registry.entries().front().running; }, 20000));
    EXPECT_EQ(registry.entries().front().outcome, QStringLiteral("exit code 0"));
    EXPECT_EQ(registry.entries().front().installDir, installDirectory());
    EXPECT_EQ(steamCmd.arguments().size(), 8);
    // What SteamCMD printed still reaches the application's console.
    EXPECT_TRUE(QTest::qWaitFor([this] { return console.lines().entries().contains(steamCmdOutput); }, 10000))
        << console.lines().entries().join('\n').toStdString();
}

}  // namespace
