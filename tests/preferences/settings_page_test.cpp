// The settings screen, driven as a user would inside the application window, with
// the real shared store.
#include "app/console_lines.h"
#include "app/home_page.h"
#include "app/my_app.h"
#include "preference_test_support.h"
#include "preferences/preference_store.h"
#include "preferences/settings_page.h"
#include "preferences/settings_service.h"
#include "settings_page_driver.h"
#include "ui/navigation_stack.h"
#include "ui/title_bar.h"

#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

namespace {

// Runs each test in a real application window over the one store that
// SharedPreferenceStore::instance() hands out. Values in that store would outlast a test, so the
// fixture clears it both before the window is created and after it is destroyed.
class SettingsPageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        store = obtainStore(SharedPreferenceStore::instance());
        ASSERT_NE(store, nullptr);
        // Must come before MyApp is created, so that its home screen cannot read values left over
        // from an earlier test or run.
        clearStore();
        app = std::make_unique<MyApp>();
        app->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(app.get()));
    }

    void TearDown() override
    {
        // The window and its screens go before the store is cleared, so none of them is still at
        // work on it. Resetting is harmless when SetUp stopped before creating the window.
        app.reset();
        // GoogleTest runs TearDown even when an assertion in SetUp failed, so the store can still
        // be null here.
        if (!store)
            return;
        clearStore();
        // Leaves no password entry behind in the keyring.
        EXPECT_TRUE(waitUntil([] {
            // Only a read that was answered and found no password ends the wait. An empty optional
            // counts as "not yet", just like an entry that still holds a password.
            const std::optional<CredentialRead> entry = entryOf(QCoreApplication::applicationName());
            return entry && !entry->password;
        }));
    }

    void clearStore()
    {
        bool cleared = false;
        // The service is a temporary that is gone after this statement, while the clearing may
        // still be running. The wait below also keeps `cleared` alive until the callback has set
        // it.
        SettingsService(*store).clearAll([&] { cleared = true; });
        ASSERT_TRUE(waitUntil([&] { return cleared; }));
    }

    // Gives null while another kind of screen is on top, so a test that needs the first home
    // screen has to fetch it before it opens the settings.
    MyHomePage *home() const { return qobject_cast<MyHomePage *>(app->navigation().top()); }

    // Presses the home screen's "Settings" once the home screen has its preferences.
    SettingsPage *openSettings() const
    {
        MyHomePage *homePage = home();
        if (!homePage || !waitUntil([&] { return homePage->hasSettingsService(); }))
            return nullptr;
        QTest::mouseClick(buttonNamed(homePage, QStringLiteral("Settings")), Qt::LeftButton);
        // Read straight after the click, without waiting: the page has to be on the stack by the
        // time the click returns. The cast gives null if anything else is on top.
        return qobject_cast<SettingsPage *>(app->navigation().top());
    }

    // The console line with which `homePage` starts the server from its install directory.
    static QString launchLine(MyHomePage *homePage)
    {
        QTest::mouseClick(buttonNamed(homePage, QStringLiteral("Run Server")), Qt::LeftButton);
        auto *dialog = homePage->findChild<QDialog *>(QStringLiteral("runServerDialog"));
        if (!dialog)
            return {};
        // The dialog's button has the same text as the one on the home screen, so the search
        // starts at the dialog to press the right one.
        QTest::mouseClick(buttonNamed(dialog, QStringLiteral("Run Server")), Qt::LeftButton);
        // Gives the first matching line, so a second launch from the same screen would still
        // report the earlier one. An empty result means that no dialog or no such line appeared.
        for (const QString &line : homePage->consoleLines().entries()) {
            if (line.startsWith(QStringLiteral("Application Directory: ")))
                return line;
        }
        return {};
    }

    // Borrowed from the shared store and never deleted here. It stays null until SetUp has
    // obtained it, which TearDown relies on.
    PreferenceStore *store = nullptr;
    std::unique_ptr<MyApp> app;
};

TEST_F(SettingsPageTest, OpensWithTheDefaultsWhenNothingIsStored)
{
    SettingsPage *page = openSettings();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(field(page, "commandPathField")->text(), QStringLiteral("C:\\steamcmd"));
    EXPECT_EQ(field(page, "appInstallDirField")->text(), QString());
    EXPECT_EQ(field(page, "loginIdField")->text(), QString());
    EXPECT_EQ(field(page, "passwordField")->text(), QString());
    EXPECT_FALSE(anonymousCheckBox(page)->isChecked());
    EXPECT_TRUE(accountFieldsShown(page));

    EXPECT_EQ(page->findChild<TitleBar *>()->findChild<QLabel *>(QStringLiteral("title"))->text(),
              QStringLiteral("Settings"));
    // Both buttons must have the same fixed size and be enabled from the start, although nothing
    // has been edited yet.
    for (const char *text : {"Clear all preferences", "Save"}) {
        const QPushButton *button = buttonNamed(page, QString::fromUtf8(text));
        ASSERT_NE(button, nullptr) << text;
        EXPECT_EQ(button->size(), QSize(250, 50)) << text;
        EXPECT_TRUE(button->isEnabled()) << text;
    }
    // Collects the labels of the whole page, nested ones included, so the check is that each
    // caption exists somewhere and not where it stands.
    QStringList texts;
    for (const QLabel *label : page->findChildren<QLabel *>())
        texts.append(label->text());
    for (const char *text : {"環境設定", "Enter steamcmd path", "App Install Directory", "アカウント設定",
                             "匿名アクセスを使用する", "Login ID", "Password"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(text))) << text;
}

TEST_F(SettingsPageTest, OpensWithoutTheAccountFieldsWhenAnonymousAccessIsStored)
{
    // Written after the home screen was created but before the settings page is opened, so the
    // page has to take its first state from the store as it is then.
    SettingsService(*store).useAnonymousAccess(true);
    SettingsPage *page = openSettings();
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(anonymousCheckBox(page)->isChecked());
    EXPECT_FALSE(field(page, "loginIdField")->isVisibleTo(page));
    EXPECT_FALSE(field(page, "passwordField")->isVisibleTo(page));
}

TEST_F(SettingsPageTest, SavesTheLoadedAccountUnchangedWhenOnlyAnonymousAccessIsSet)
{
    SettingsService settings(*store);
    settings.loginId("steamuser");
    settings.password("pw-123");
    SettingsPage *page = openSettings();
    ASSERT_NE(page, nullptr);
    QTest::mouseClick(anonymousCheckBox(page), Qt::LeftButton);
    // The account fields are hidden when Save is pressed. A save that wrote hidden fields as empty
    // texts would fail the login and password checks below.
    EXPECT_FALSE(accountFieldsShown(page));
    clickSave(page, SaveControl::Button);

    EXPECT_EQ(store->flag("useAnonymousAccess"), std::optional<bool>(true));
    EXPECT_EQ(store->text("loginId"), std::optional<std::string>("steamuser"));
    EXPECT_EQ(store->passwordEntry(), std::optional<std::string>("pw-123"));
}

// Runs each test once per save control, since the button and the title bar icon must have the same
// effect.
class SaveTest : public SettingsPageTest, public ::testing::WithParamInterface<SaveControl> {};

// The earlier home screen stays beneath the new one, each with the values it read.
TEST_P(SaveTest, ReplacesTheScreenWithANewHomeScreenHoldingTheSavedValues)
{
    // QPointer turns null when its widget is destroyed. That lets the test show later that this
    // home screen survived the save and that the settings page did not.
    const QPointer<MyHomePage> openedFrom = home();
    QPointer<SettingsPage> page = openSettings();
    ASSERT_NE(page, nullptr);
    retype(field(page, "commandPathField"), QStringLiteral("D:\\steamcmd\\"));
    retype(field(page, "appInstallDirField"), QStringLiteral("D:\\ark"));
    retype(field(page, "loginIdField"), QStringLiteral("steamuser"));
    retype(field(page, "passwordField"), QStringLiteral("s3cret"));
    clickSave(page, GetParam());

    // The list runs from the bottom of the stack to the top: the old home screen at 0, the new one
    // at 1. A size of 2 shows that the settings page has already left.
    const QList<QWidget *> screens = app->navigation().screens();
    ASSERT_EQ(screens.size(), 2);
    EXPECT_EQ(screens[0], openedFrom.data());
    auto *newHome = qobject_cast<MyHomePage *>(screens[1]);
    ASSERT_NE(newHome, nullptr);
    EXPECT_NE(newHome, openedFrom.data());
    // The page leaves the stack at once but may be destroyed only later from the event loop, hence
    // the wait.
    EXPECT_TRUE(waitUntil([&] { return page.isNull(); }));

    EXPECT_EQ(store->text("commandPath"), std::optional<std::string>("D:\\steamcmd\\"));
    EXPECT_EQ(store->text("appInstallDir"), std::optional<std::string>("D:\\ark"));
    EXPECT_EQ(store->text("loginId"), std::optional<std::string>("steamuser"));
    EXPECT_EQ(store->passwordEntry(), std::optional<std::string>("s3cret"));
    // The check box was never touched, yet its state is stored: the expected value is an explicit
    // false and not an absent flag.
    EXPECT_EQ(store->flag("useAnonymousAccess"), std::optional<bool>(false));

    ASSERT_TRUE(waitUntil([&] { return newHome->hasSettingsService(); }));
    EXPECT_EQ(launchLine(newHome), QStringLiteral("Application Directory: D:\\ark"));
    ASSERT_NE(openedFrom, nullptr);
    // The old screen read its values while nothing was stored. Its install directory is therefore
    // empty, and the line names the default command path C:\steamcmd instead of D:\ark.
    EXPECT_EQ(launchLine(openedFrom), QStringLiteral("Application Directory: C:\\steamcmd"));
}

INSTANTIATE_TEST_SUITE_P(Controls, SaveTest, ::testing::Values(SaveControl::Button, SaveControl::TitleBarIcon),
                         [](const auto &info) {
                             return info.param == SaveControl::Button ? "SaveButton" : "TitleBarIcon";
                         });

TEST_F(SettingsPageTest, ClearShowsTheDefaultsAndASaveAfterItWritesThemExplicitly)
{
    // Every value differs from its default, so each check after the clearing can tell a cleared
    // value from one that was left alone.
    SettingsService settings(*store);
    settings.commandPath("D:\\steamcmd");
    settings.appInstallDir("D:\\ark");
    settings.loginId("steamuser");
    settings.password("pw-123");
    settings.useAnonymousAccess(true);
    SettingsPage *page = openSettings();
    ASSERT_NE(page, nullptr);
    ASSERT_FALSE(accountFieldsShown(page));

    QTest::mouseClick(buttonNamed(page, QStringLiteral("Clear all preferences")), Qt::LeftButton);
    // Typed while the clearing runs, and replaced when it completes.
    QTest::keyClicks(field(page, "appInstallDirField"), QStringLiteral("typed meanwhile"));
    // The field showed D:\steamcmd until now, so its change to the default marks the moment the
    // clearing has completed and the page has been refilled.
    ASSERT_TRUE(waitUntil([&] { return field(page, "commandPathField")->text() == QStringLiteral("C:\\steamcmd"); }));
    EXPECT_EQ(field(page, "appInstallDirField")->text(), QString());
    EXPECT_EQ(field(page, "loginIdField")->text(), QString());
    EXPECT_EQ(field(page, "passwordField")->text(), QString());
    EXPECT_FALSE(anonymousCheckBox(page)->isChecked());
    EXPECT_TRUE(accountFieldsShown(page));
    EXPECT_EQ(app->navigation().top(), page);
    // The keys are a mix of texts and a flag, so each is asked for both ways, and an answer of
    // either kind would mean that something is still stored.
    for (const char *key : {"commandPath", "appInstallDir", "loginId", "useAnonymousAccess"})
        EXPECT_FALSE(store->text(key).has_value() || store->flag(key).has_value()) << key;
    EXPECT_FALSE(store->passwordEntry().has_value());

    // Saving turns "nothing stored" into stored defaults: an empty field becomes an optional
    // holding "", which differs from the empty optional seen after the clearing.
    clickSave(page, SaveControl::Button);
    EXPECT_EQ(store->text("commandPath"), std::optional<std::string>("C:\\steamcmd"));
    EXPECT_EQ(store->text("appInstallDir"), std::optional<std::string>(""));
    EXPECT_EQ(store->text("loginId"), std::optional<std::string>(""));
    EXPECT_EQ(store->passwordEntry(), std::optional<std::string>(""));
    EXPECT_EQ(store->flag("useAnonymousAccess"), std::optional<bool>(false));
}

TEST_F(SettingsPageTest, BackWritesNothing)
{
    SettingsService settings(*store);
    settings.loginId("steamuser");
    settings.password("pw-123");
    const QPointer<MyHomePage> openedFrom = home();
    SettingsPage *page = openSettings();
    ASSERT_NE(page, nullptr);
    retype(field(page, "commandPathField"), QStringLiteral("D:\\elsewhere"));
    retype(field(page, "loginIdField"), QStringLiteral("someone else"));
    retype(field(page, "passwordField"), QStringLiteral("other"));
    // Hides the account fields after they were edited, so leaving the page has to discard visible
    // edits, hidden edits and the changed choice alike.
    QTest::mouseClick(anonymousCheckBox(page), Qt::LeftButton);
    clickBack(page);

    EXPECT_EQ(app->navigation().screens(), QList<QWidget *>{openedFrom.data()});
    // Nothing was stored under this key before, so it must still be absent, not filled with the
    // default or the typed path.
    EXPECT_FALSE(store->text("commandPath").has_value());
    EXPECT_EQ(store->text("loginId"), std::optional<std::string>("steamuser"));
    EXPECT_EQ(store->passwordEntry(), std::optional<std::string>("pw-123"));
    EXPECT_FALSE(store->flag("useAnonymousAccess").has_value());
}

enum class ToggleControl { CheckBox, RowTitle };

class AnonymousAccessToggleTest : public SettingsPageTest, public ::testing::WithParamInterface<ToggleControl> {};

TEST_P(AnonymousAccessToggleTest, InvertsTheChoiceAndKeepsTheHiddenTexts)
{
    SettingsPage *page = openSettings();
    ASSERT_NE(page, nullptr);
    QTest::keyClicks(field(page, "loginIdField"), QStringLiteral("steamuser"));
    QTest::keyClicks(field(page, "passwordField"), QStringLiteral("abc"));
    // displayText() gives what is drawn, one bullet for each of the three characters, while text()
    // further down still gives "abc".
    EXPECT_EQ(field(page, "passwordField")->displayText(), QStringLiteral("•••"));
    // The cast gives both branches a common type. QCheckBox and QLabel pointers do not convert to
    // each other, so the conditional would not compile without it.
    QWidget *target = GetParam() == ToggleControl::CheckBox
                          ? static_cast<QWidget *>(anonymousCheckBox(page))
                          : page->findChild<QLabel *>(QStringLiteral("rowTitle"));

    QTest::mouseClick(target, Qt::LeftButton);
    EXPECT_TRUE(anonymousCheckBox(page)->isChecked());
    EXPECT_FALSE(accountFieldsShown(page));

    // The second click goes to the same widget as the first, so the control has to outlive the
    // toggle and work in both directions.
    QTest::mouseClick(target, Qt::LeftButton);
    EXPECT_FALSE(anonymousCheckBox(page)->isChecked());
    EXPECT_TRUE(accountFieldsShown(page));
    EXPECT_EQ(field(page, "loginIdField")->text(), QStringLiteral("steamuser"));
    EXPECT_EQ(field(page, "passwordField")->text(), QStringLiteral("abc"));
}

INSTANTIATE_TEST_SUITE_P(Controls, AnonymousAccessToggleTest,
                         ::testing::Values(ToggleControl::CheckBox, ToggleControl::RowTitle),
                         [](const auto &info) {
                             return info.param == ToggleControl::CheckBox ? "CheckBox" : "RowTitle";
                         });

}  // namespace
