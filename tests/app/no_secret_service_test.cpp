// A session without a Secret Service, as on a desktop that runs no keyring: the
// password cannot be stored, and the user is told so where they are.
#include "console/console_lines.h"
#include "app/home_page.h"
#include "app/install_dialog.h"
#include "app/my_app.h"
#include "settings_page/password_notice.h"
#include "preferences/preference_store.h"
#include "settings_page/settings_page.h"
#include "preferences/settings_service.h"
#include "ui/navigation_stack.h"
#include "ui/notice.h"

#include "support/fake_child_control.h"
#include "support/home_page_driver.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QFile>
#include <QLineEdit>
#include <QSettings>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Set before the application starts, so that this process never finds the session's keyring.
const bool noSessionBus = qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/harbrix-test-bus");

MyHomePage *loadedHome(MyApp &app)
{
    auto *home = qobject_cast<MyHomePage *>(app.navigation().top());
    if (!home || !QTest::qWaitFor([home] { return home->hasSettingsService(); }, 20000))
        return nullptr;
    return home;
}

QByteArray preferenceFile()
{
    QSettings settings(QSettings::NativeFormat, QSettings::UserScope, QCoreApplication::organizationName(),
                       QCoreApplication::applicationName());
    settings.sync();
    QFile file(settings.fileName());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(NoSecretService, SavingTheSettingsSaysThePasswordLastsOnlyUntilTheApplicationCloses)
{
    ASSERT_TRUE(noSessionBus);
    MyApp app;
    app.show();
    MyHomePage *home = loadedHome(app);
    ASSERT_TRUE(home);
    buttonLabelled(home, QStringLiteral("Settings"))->click();
    auto *page = qobject_cast<SettingsPage *>(app.navigation().top());
    ASSERT_TRUE(page);
    page->findChild<QLineEdit *>(QStringLiteral("passwordField"))->setText(QStringLiteral("typed-secret"));
    buttonLabelled(page, QStringLiteral("Save"))->click();

    // By the time the answer comes, the user is on the new home screen.
    const auto noticeShown = [&app] {
        QWidget *top = app.navigation().top();
        const auto *notice = top ? top->findChild<Notice *>() : nullptr;
        return notice && notice->isVisible() && notice->text() == passwordNotStoredMessage;
    };
    ASSERT_TRUE(QTest::qWaitFor(noticeShown, 20000));
    EXPECT_TRUE(qobject_cast<MyHomePage *>(app.navigation().top()));
    EXPECT_EQ(SettingsService(loadedPreferenceStore()).password(), "typed-secret");
    EXPECT_FALSE(preferenceFile().contains("typed-secret")) << preferenceFile().toStdString();
}

TEST(NoSecretService, TheInstallDialogSaysSoInTheConsole)
{
    ASSERT_TRUE(noSessionBus);
    FakeChild steamCmd;
    const QString steamCmdDir = steamCmd.directory() + QStringLiteral("/steamcmd");
    FakeChild::installAt(steamCmdDir + QStringLiteral("/steamcmd.exe"));
    SettingsService settings(loadedPreferenceStore());
    settings.commandPath(steamCmdDir.toStdString());
    settings.server(firstServerId).appInstallDir((steamCmd.directory() + QStringLiteral("/server")).toStdString());
    settings.useAnonymousAccess(false);
    settings.loginId("steamuser");

    MyHomePage home;
    home.show();
    ASSERT_TRUE(QTest::qWaitFor([&home] { return home.hasSettingsService(); }, 20000));
    InstallDialog *dialog = openInstallDialog(home);
    ASSERT_TRUE(dialog);
    dialog->findChild<QLineEdit *>(QStringLiteral("password"))->setText(QStringLiteral("typed-secret"));
    buttonLabelled(dialog, QStringLiteral("Confirm and Run"))->click();

    ASSERT_TRUE(QTest::qWaitFor(
        [&home] { return !home.isBusy() && home.consoleLines().entries().contains(passwordNotStoredMessage); }, 20000))
        << home.consoleLines().entries().join(u'\n').toStdString();
    EXPECT_EQ(home.consoleLines().entries().count(passwordNotStoredMessage), 1);
    EXPECT_FALSE(preferenceFile().contains("typed-secret")) << preferenceFile().toStdString();
}

}  // namespace
