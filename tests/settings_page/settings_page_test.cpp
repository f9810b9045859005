// The settings screen, driven as a user would inside the application window, with
// the real shared store.
#include "console/console_lines.h"
#include "app/home_page.h"
#include "app/my_app.h"
#include "preferences/preference_test_support.h"
#include "preferences/preference_store.h"
#include "settings_page/settings_page.h"
#include "preferences/settings_service.h"
#include "settings_page_driver.h"
#include "platform/native_path.h"
#include "ui/directory_field.h"
#include "ui/navigation_stack.h"
#include "ui/path_hint.h"
#include "ui/title_bar.h"
#include "support/unwritable_folder.h"

#include <QApplication>
#include <QCheckBox>
#include <QInputMethodEvent>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QSpinBox>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTemporaryDir>
#include <QPointer>
#include <QPushButton>
#include <QCoreApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

namespace {

// Runs each test against an application window and the shared store, which is emptied before and
// after. Tests put values into the store first and then call openSettings(), because the page
// shows what was stored when it opened.
class SettingsPageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        store = obtainStore(SharedPreferenceStore::instance());
        // A null store ends SetUp here, before clearStore() dereferences it. GoogleTest still runs
        // TearDown, which therefore checks for the null itself.
        ASSERT_NE(store, nullptr);
        // Comes before the application is built, so its home screen cannot pick up values left by
        // an earlier run.
        clearStore();
        app = std::make_unique<MyApp>();
        app->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(app.get()));
    }

    void TearDown() override
    {
        // The window and its screens go before the store is cleared, so none of them is still at
        // work on it.
        app.reset();
        if (!store)
            return;
        clearStore();
        // Leaves no password entry behind in the keyring.
        EXPECT_TRUE(waitUntil([] {
            // An empty optional is no answer yet and keeps the wait going. Only an entry that was
            // read and holds no password ends it.
            const std::optional<CredentialRead> entry = entryOf(QCoreApplication::applicationName());
            return entry && !entry->password;
        }));
    }

    // A failed assertion in here returns from this helper only, but GoogleTest still marks the
    // test as failed.
    void clearStore()
    {
        bool cleared = false;
        // The clearing may complete after clearAll returns, so success is taken from the callback
        // and not from the return.
        SettingsService(*store).clearAll([&] { cleared = true; });
        ASSERT_TRUE(waitUntil([&] { return cleared; }));
    }

    // Null whenever another screen, such as the settings page, is on top.
    MyHomePage *home() const { return qobject_cast<MyHomePage *>(app->navigation().top()); }

    // Presses the home screen's "Settings" once the home screen has its preferences.
    SettingsPage *openSettings() const
    {
        MyHomePage *homePage = home();
        // Null stands for each way this can fail: no home screen on top, preferences that do not
        // arrive in time, or a click that opens something else. Callers assert on it before using
        // the page.
        if (!homePage || !waitUntil([&] { return homePage->hasSettingsService(); }))
            return nullptr;
        QTest::mouseClick(buttonNamed(homePage, QStringLiteral("Settings")), Qt::LeftButton);
        return qobject_cast<SettingsPage *>(app->navigation().top());
    }

    // The console line with which `homePage` starts the server from its install directory.
    static QString launchLine(MyHomePage *homePage)
    {
        QTest::mouseClick(buttonNamed(homePage, QStringLiteral("Run Server")), Qt::LeftButton);
        auto *dialog = homePage->findChild<QDialog *>(QStringLiteral("runServerDialog"));
        if (!dialog)
            return {};
        // Both buttons read "Run Server", so this search starts at the dialog and not at the home
        // screen.
        QTest::mouseClick(buttonNamed(dialog, QStringLiteral("Run Server")), Qt::LeftButton);
        // The console is the application's: the newest launch line is this launch's.
        const QStringList lines = homePage->consoleLines().entries();
        for (auto line = lines.rbegin(); line != lines.rend(); ++line) {
            if (line->startsWith(QStringLiteral("Application Directory: ")))
                return *line;
        }
        // An empty string makes the caller's comparison fail with a readable message when no
        // launch line was written.
        return {};
    }

    // Not owned: SetUp obtains it from the shared instance and nothing here deletes it.
    PreferenceStore *store = nullptr;
    std::unique_ptr<MyApp> app;
};

// SetUp has emptied the store, so each value checked here is a default of the page.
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
    for (const char *text : {"Clear all preferences", "Save"}) {
        const QPushButton *button = buttonNamed(page, QString::fromUtf8(text));
        ASSERT_NE(button, nullptr) << text;
        EXPECT_EQ(button->size(), QSize(250, 50)) << text;
        EXPECT_TRUE(button->isEnabled()) << text;
    }
    // Gathers the label texts into a list, so the check depends neither on the order of the labels
    // nor on others being present. A list's contains() compares whole entries, so "Password" is
    // not satisfied by a longer text.
    QStringList texts;
    for (const QLabel *label : page->findChildren<QLabel *>())
        texts.append(label->text());
    for (const char *text : {"Preferences", "SteamCMD folder", "App Install Directory", "Account Settings",
                             "Use anonymous access", "Login ID", "Password"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(text))) << text;
}

TEST_F(SettingsPageTest, OpensWithoutTheAccountFieldsWhenAnonymousAccessIsStored)
{
    // Stored before the page opens, so the hidden fields come from loading and not from a click on
    // the check box.
    SettingsService(*store).useAnonymousAccess(true);
    SettingsPage *page = openSettings();
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(anonymousCheckBox(page)->isChecked());
    // Each field is checked by itself, because accountFieldsShown() is already false when just one
    // of them is hidden.
    EXPECT_FALSE(field(page, "loginIdField")->isVisibleTo(page));
    EXPECT_FALSE(field(page, "passwordField")->isVisibleTo(page));
}

TEST_F(SettingsPageTest, SavesTheLoadedAccountUnchangedWhenOnlyAnonymousAccessIsSet)
{
    SettingsService settings(*store);
    // The account is stored first so that the page loads it into fields that the click then hides.
    // Saving must write those hidden texts back and not empty ones.
    settings.loginId("steamuser");
    settings.password("pw-123");
    SettingsPage *page = openSettings();
    ASSERT_NE(page, nullptr);
    QTest::mouseClick(anonymousCheckBox(page), Qt::LeftButton);
    EXPECT_FALSE(accountFieldsShown(page));
    clickSave(page, SaveControl::Button);

    EXPECT_EQ(store->flag("useAnonymousAccess"), std::optional<bool>(true));
    EXPECT_EQ(store->text("loginId"), std::optional<std::string>("steamuser"));
    EXPECT_EQ(store->passwordEntry(), std::optional<std::string>("pw-123"));
}

// A relative directory would be read from wherever Harbrix runs.
TEST_F(SettingsPageTest, ARelativeInstallDirectoryIsRefusedAndNotSaved)
{
    // A valid folder is stored beforehand, so the final check can tell a refused save from one
    // that wrote the relative path or removed the entry.
    SettingsService(*store).server(firstServerId).appInstallDir("D:\\ark");
    SettingsPage *page = openSettings();
    ASSERT_NE(page, nullptr);
    retype(field(page, "appInstallDirField"), QStringLiteral("ark\\island"));
    clickSave(page, SaveControl::Button);

    // A refused save keeps the page open, so the user can correct the field.
    EXPECT_EQ(app->navigation().top(), page);
    const auto *error = page->findChild<QLabel *>(QStringLiteral("appInstallDirError"));
    ASSERT_NE(error, nullptr);
    EXPECT_TRUE(error->isVisible());
    EXPECT_TRUE(error->text().startsWith(QStringLiteral("Give the whole path of the folder")))
        << error->text().toStdString();
    EXPECT_EQ(store->text("appInstallDir"), std::optional<std::string>("D:\\ark"));
}

// A folder the user cannot write into is refused on Save, with the reason, before anything is written there.
struct UnwritableCase {
    // Becomes the test's name, so it must be unique and hold only letters, digits and underscores.
    const char *name;
    // The object name of the line edit that is typed into. The next member names the label that
    // shows its refusal.
    const char *field;
    const char *error;
    // Below unwritableFolder() when `inTheSystemsOwn`, else below a temporary folder of the test's own.
    bool inTheSystemsOwn;
    const char *folder;
    const char *reason;  // empty: taken
};

// SettingsPageTest is a plain fixture without a parameter, so WithParamInterface is mixed in to
// supply GetParam(). The other parameterised fixtures below are built the same way.
class UnwritableFolderTest : public SettingsPageTest, public ::testing::WithParamInterface<UnwritableCase> {};

TEST_P(UnwritableFolderTest, IsRefusedOnSaveWithItsReason)
{
    const UnwritableCase &given = GetParam();
    const QTemporaryDir own;
    // An ordinary file, so the case "a-file/server" asks for a folder beneath something that
    // cannot contain one. The temporary folder removes it when the test ends.
    QFile file(own.filePath(QStringLiteral("a-file")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    // For example, "harbrix-server" is joined to unwritableFolder(), while "not/yet" is joined to
    // the temporary folder.
    const QString folder = given.inTheSystemsOwn ? QDir(unwritableFolder()).filePath(QString::fromUtf8(given.folder))
                                                 : own.filePath(QString::fromUtf8(given.folder));
    // Puts the folder's native path in place of %1. A reason without that mark, such as "is a
    // file, not a folder", stays as it is.
    const QString reason = QString::fromUtf8(given.reason).arg(QDir::toNativeSeparators(unwritableFolder()));
    // Read before the page opens, to be compared after the refusal. The std::string makes this a
    // comparison of characters, where two plain pointers would be compared by address.
    const std::optional<std::string> before =
        store->text(given.field == std::string("commandPathField") ? "commandPath" : "appInstallDir");
    SettingsPage *page = openSettings();
    ASSERT_NE(page, nullptr);
    retype(field(page, given.field), folder);
    clickSave(page, SaveControl::Button);

    const auto *error = page->findChild<QLabel *>(QString::fromUtf8(given.error));
    ASSERT_NE(error, nullptr);
    // An empty reason marks a folder that is accepted, so the page must have left the top and the
    // checks for an error message do not apply.
    if (*given.reason == 0) {
        EXPECT_NE(app->navigation().top(), page);
        // A folder that does not exist yet is fine, but testing whether it could be written to
        // must not create it or its parent.
        EXPECT_FALSE(QDir(own.filePath(QStringLiteral("not/yet"))).exists()) << "made by the check";
        return;
    }
    EXPECT_EQ(app->navigation().top(), page);
    EXPECT_TRUE(error->isVisible());
    EXPECT_TRUE(error->text().contains(reason)) << error->text().toStdString();
    EXPECT_EQ(store->text(given.field == std::string("commandPathField") ? "commandPath" : "appInstallDir"), before);
}

INSTANTIATE_TEST_SUITE_P(
    Folders, UnwritableFolderTest,
    ::testing::Values(
        UnwritableCase{"InstallDirInTheSystemsOwn", "appInstallDirField", "appInstallDirError", true, "harbrix-server",
                       "You cannot write to %1"},
        UnwritableCase{"SteamCmdInTheSystemsOwn", "commandPathField", "commandPathError", true, "steamcmd",
                       "You cannot write to %1"},
        UnwritableCase{"InstallDirBelowAFile", "appInstallDirField", "appInstallDirError", false, "a-file/server",
                       "is a file, not a folder"},
        UnwritableCase{"InstallDirNotThereYet", "appInstallDirField", "appInstallDirError", false, "not/yet", ""},
        UnwritableCase{"SteamCmdNotThereYet", "commandPathField", "commandPathError", false, "not/yet", ""}),
    [](const auto &info) { return std::string(info.param.name); });

// Runs the same save once for each way of triggering it, so the button, the title bar icon and the
// shortcut are held to one result.
class SaveTest : public SettingsPageTest, public ::testing::WithParamInterface<SaveControl> {};

// The earlier home screen stays beneath the new one, each with the values it read.
TEST_P(SaveTest, ReplacesTheScreenWithANewHomeScreenHoldingTheSavedValues)
{
    // Goes null if the earlier home screen is deleted, so the later check fails cleanly where a
    // plain pointer would dangle.
    const QPointer<MyHomePage> openedFrom = home();
    QPointer<SettingsPage> page = openSettings();
    ASSERT_NE(page, nullptr);
    // Typed with a trailing backslash, which the stored value below still has: the path is kept as
    // the user wrote it.
    retype(field(page, "commandPathField"), QStringLiteral("D:\\steamcmd\\"));
    retype(field(page, "appInstallDirField"), QStringLiteral("D:\\ark"));
    retype(field(page, "loginIdField"), QStringLiteral("steamuser"));
    retype(field(page, "passwordField"), QStringLiteral("s3cret"));
    clickSave(page, GetParam());

    const QList<QWidget *> screens = app->navigation().screens();
    // The old home screen is at 0 and the new one at 1. The settings page is no longer between
    // them.
    ASSERT_EQ(screens.size(), 2);
    EXPECT_EQ(screens[0], openedFrom.data());
    auto *newHome = qobject_cast<MyHomePage *>(screens[1]);
    ASSERT_NE(newHome, nullptr);
    EXPECT_NE(newHome, openedFrom.data());
    // The page leaves the stack first and is deleted later, so its end has to be waited for.
    EXPECT_TRUE(waitUntil([&] { return page.isNull(); }));

    EXPECT_EQ(store->text("commandPath"), std::optional<std::string>("D:\\steamcmd\\"));
    EXPECT_EQ(store->text("appInstallDir"), std::optional<std::string>("D:\\ark"));
    EXPECT_EQ(store->text("loginId"), std::optional<std::string>("steamuser"));
    EXPECT_EQ(store->passwordEntry(), std::optional<std::string>("s3cret"));
    // The check box was not touched, yet Save writes an explicit false where the store had no
    // value.
    EXPECT_EQ(store->flag("useAnonymousAccess"), std::optional<bool>(false));

    // The new home screen gets its preferences some time after it appears, and the launch line
    // depends on them.
    ASSERT_TRUE(waitUntil([&] { return newHome->hasSettingsService(); }));
    EXPECT_EQ(launchLine(newHome), QStringLiteral("Application Directory: D:\\ark"));
    ASSERT_NE(openedFrom, nullptr);
    // This screen read an empty store, so it has no install directory and launches from the
    // default command folder. Its answer shows that saving did not alter the values it already
    // held.
    EXPECT_EQ(launchLine(openedFrom), QStringLiteral("Application Directory: C:\\steamcmd"));
}

INSTANTIATE_TEST_SUITE_P(Controls, SaveTest,
                         ::testing::Values(SaveControl::Button, SaveControl::TitleBarIcon, SaveControl::CtrlS),
                         [](const auto &info) {
                             // Has no default label, so a compiler can warn when an enumerator is
                             // added. CtrlS breaks out to the last return, which gives the
                             // function a result on every path.
                             switch (info.param) {
                             case SaveControl::Button:
                                 return "SaveButton";
                             case SaveControl::TitleBarIcon:
                                 return "TitleBarIcon";
                             case SaveControl::CtrlS:
                                 break;
                             }
                             return "CtrlS";
                         });

TEST_F(SettingsPageTest, ClearShowsTheDefaultsAndASaveAfterItWritesThemExplicitly)
{
    SettingsService settings(*store);
    // Each stored value differs from its default, so a field that Clear misses shows up in the
    // checks below.
    settings.commandPath("D:\\steamcmd");
    settings.server(firstServerId).appInstallDir("D:\\ark");
    settings.loginId("steamuser");
    settings.password("pw-123");
    settings.useAnonymousAccess(true);
    SettingsPage *page = openSettings();
    ASSERT_NE(page, nullptr);
    // Anonymous access starts on, so the account fields showing again later proves that the page's
    // layout was reset along with its texts.
    ASSERT_FALSE(accountFieldsShown(page));

    ASSERT_TRUE(clickClear(page));
    // Typed while the clearing runs, and replaced when it completes.
    QTest::keyClicks(field(page, "appInstallDirField"), QStringLiteral("typed meanwhile"));
    // The path going from "D:\steamcmd" to the default is the sign that the clearing has
    // completed. The other fields are read only after that.
    ASSERT_TRUE(waitUntil([&] { return field(page, "commandPathField")->text() == QStringLiteral("C:\\steamcmd"); }));
    EXPECT_EQ(field(page, "appInstallDirField")->text(), QString());
    EXPECT_EQ(field(page, "loginIdField")->text(), QString());
    EXPECT_EQ(field(page, "passwordField")->text(), QString());
    EXPECT_FALSE(anonymousCheckBox(page)->isChecked());
    EXPECT_TRUE(accountFieldsShown(page));
    EXPECT_EQ(app->navigation().top(), page);
    // Each key is tried both as text and as a flag, because the list mixes the two kinds and the
    // loop does not tell them apart.
    for (const char *key : {"commandPath", "appInstallDir", "loginId", "useAnonymousAccess"})
        EXPECT_FALSE(store->text(key).has_value() || store->flag(key).has_value()) << key;
    EXPECT_FALSE(store->passwordEntry().has_value());

    clickSave(page, SaveControl::Button);
    // Clear leaves the keys without values, while Save writes what the fields show. An empty
    // string is therefore a stored value here and differs from an empty optional.
    EXPECT_EQ(store->text("commandPath"), std::optional<std::string>("C:\\steamcmd"));
    EXPECT_EQ(store->text("appInstallDir"), std::optional<std::string>(""));
    EXPECT_EQ(store->text("loginId"), std::optional<std::string>(""));
    EXPECT_EQ(store->passwordEntry(), std::optional<std::string>(""));
    EXPECT_EQ(store->flag("useAnonymousAccess"), std::optional<bool>(false));
}

enum class BackControl { BackButton, EscapeKey };

// Leaving with edits asks first, as the game settings screen does.
struct LeaveCase {
    // Used as the test name and by PrintTo, so it must be unique among the cases.
    const char *name;
    BackControl control;
    // The answer to "Save them before leaving?".
    const char *answer;
};

// Lets GoogleTest print the case by name in a failure, where it would otherwise dump the bytes of
// the struct.
void PrintTo(const LeaveCase &leaveCase, std::ostream *out) { *out << leaveCase.name; }

class LeaveTest : public SettingsPageTest, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(LeaveTest, AsksWhetherToSaveTheEdits)
{
    SettingsService settings(*store);
    // Only the login ID and password exist beforehand. For those a save shows as a changed value,
    // and for the other keys as a value appearing at all.
    settings.loginId("steamuser");
    settings.password("pw-123");
    const QPointer<MyHomePage> openedFrom = home();
    SettingsPage *page = openSettings();
    ASSERT_NE(page, nullptr);
    retype(field(page, "commandPathField"), QStringLiteral("D:\\elsewhere"));
    retype(field(page, "loginIdField"), QStringLiteral("someone else"));
    retype(field(page, "passwordField"), QStringLiteral("other"));
    QTest::mouseClick(anonymousCheckBox(page), Qt::LeftButton);
    // The map is an editable combo box, so its text is typed into the line edit inside it.
    retype(mapField(page)->lineEdit(), QStringLiteral("Ragnarok_WP"));
    if (GetParam().control == BackControl::BackButton) {
        clickBack(page);
    } else {
        // Escape is pressed from within a text field, so the field must not swallow the key.
        field(page, "commandPathField")->setFocus();
        QTest::keyClick(field(page, "commandPathField"), Qt::Key_Escape);
    }
    auto *question = page->findChild<QMessageBox *>(QStringLiteral("unsavedSettingsPrompt"));
    // The null check comes first, so a question that was never asked fails the assertion and does
    // not crash.
    ASSERT_TRUE(question && question->isVisible());
    QTest::mouseClick(buttonNamed(question, QString::fromLatin1(GetParam().answer)), Qt::LeftButton);
    // Lets work queued by the answer run before the stack and the store are examined.
    QCoreApplication::processEvents();

    const QString answer = QString::fromLatin1(GetParam().answer);
    if (answer == QStringLiteral("Stay")) {
        EXPECT_EQ(app->navigation().top(), page);
    } else if (answer == QStringLiteral("Discard")) {
        // Compares the whole stack: discarding returns to the same home screen and does not build
        // a new one as saving does.
        EXPECT_EQ(app->navigation().screens(), QList<QWidget *>{openedFrom.data()});
    }
    // One flag drives the checks that follow. After "Save" the login ID is "someone else" and a
    // command path exists, while after "Discard" or "Stay" the ID is still "steamuser" and no path
    // is stored.
    const bool saved = answer == QStringLiteral("Save");
    EXPECT_EQ(store->text("commandPath").has_value(), saved);
    EXPECT_EQ(store->text("loginId"), std::optional<std::string>(saved ? "someone else" : "steamuser"));
    EXPECT_EQ(store->passwordEntry(), std::optional<std::string>(saved ? "other" : "pw-123"));
    EXPECT_EQ(store->flag("useAnonymousAccess").has_value(), saved);
    EXPECT_EQ(store->text("serverMap").has_value(), saved);
}

INSTANTIATE_TEST_SUITE_P(Answers, LeaveTest,
                         ::testing::Values(LeaveCase{"BackThenDiscard", BackControl::BackButton, "Discard"},
                                           LeaveCase{"EscapeThenDiscard", BackControl::EscapeKey, "Discard"},
                                           LeaveCase{"BackThenStay", BackControl::BackButton, "Stay"},
                                           LeaveCase{"EscapeThenSave", BackControl::EscapeKey, "Save"}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(SettingsPageTest, LeavingWithoutEditsAsksNothing)
{
    const QPointer<MyHomePage> openedFrom = home();
    SettingsPage *page = openSettings();
    ASSERT_NE(page, nullptr);
    // The page was opened and nothing was typed, so this one click must be enough to leave.
    clickBack(page);
    EXPECT_FALSE(page->findChild<QMessageBox *>(QStringLiteral("unsavedSettingsPrompt")));
    // The very home screen that opened the page is on top again, with nothing else on the stack.
    EXPECT_EQ(app->navigation().screens(), QList<QWidget *>{openedFrom.data()});
}

TEST_F(SettingsPageTest, ClearAsksFirstAndCancelKeepsEverything)
{
    SettingsService settings(*store);
    settings.loginId("steamuser");
    settings.password("pw-123");
    SettingsPage *page = openSettings();
    ASSERT_NE(page, nullptr);
    // True means only that the question appeared and its "Cancel" button was pressed. The checks
    // below show that nothing was cleared.
    ASSERT_TRUE(clickClear(page, QStringLiteral("Cancel")));
    // Gives a clearing that was started by mistake the chance to have an effect before the values
    // are compared.
    QCoreApplication::processEvents();

    EXPECT_EQ(store->text("loginId"), std::optional<std::string>("steamuser"));
    EXPECT_EQ(store->passwordEntry(), std::optional<std::string>("pw-123"));
    EXPECT_EQ(field(page, "loginIdField")->text(), QStringLiteral("steamuser"));
    EXPECT_EQ(app->navigation().top(), page);
}

TEST_F(SettingsPageTest, EscapeInTheClearQuestionAnswersItNotTheScreen)
{
    SettingsService(*store).loginId("steamuser");
    SettingsPage *page = openSettings();
    ASSERT_NE(page, nullptr);
    // Presses the button directly, because clickClear() would also answer the question, and here
    // the key press has to do that.
    QTest::mouseClick(buttonNamed(page, QStringLiteral("Clear all preferences")), Qt::LeftButton);
    auto *question = page->findChild<QMessageBox *>(QStringLiteral("clearConfirmation"));
    ASSERT_NE(question, nullptr);
    QTest::keyClick(question, Qt::Key_Escape);

    EXPECT_TRUE(waitUntil([&] { return !question->isVisible(); }));
    // Escape on the page itself means leaving, as LeaveTest shows. The page still being on top
    // proves the key went no further than the question.
    EXPECT_EQ(app->navigation().top(), page);
    EXPECT_EQ(store->text("loginId"), std::optional<std::string>("steamuser"));
}

// The room a line edit gives its text: its width less its frame and margins.
int textRoomOf(const QLineEdit &field)
{
    QStyleOptionFrame option;
    option.initFrom(&field);
    // The style is asked for the inner rectangle because the frame's width differs from style to
    // style. The text margins belong to the field, so they come off separately.
    const QRect room = field.style()->subElementRect(QStyle::SE_LineEditContents, &option, &field);
    return room.width() - field.textMargins().left() - field.textMargins().right();
}

TEST_F(SettingsPageTest, PlaceholdersAndAProposedClusterIdAreShownWhole)
{
    SettingsPage *page = openSettings();
    ASSERT_NE(page, nullptr);
    // Fixes the window's size, so the widths measured below do not depend on the size the window
    // happened to open with.
    page->window()->resize(900, 600);
    auto *cluster = page->findChild<QCheckBox *>(QStringLiteral("clusterEnabledField"));
    ASSERT_TRUE(cluster);
    // Switches the cluster option on so that the fields depending on it are on the page when the
    // loop measures them.
    cluster->click();
    QCoreApplication::processEvents();
    int placeholders = 0;
    // The search is recursive, so it also takes in the line edits inside the spin boxes and the
    // map's combo box.
    for (const QLineEdit *line : page->findChildren<QLineEdit *>()) {
        // A hidden field may not have been laid out, so its width would say nothing.
        if (!line->isVisibleTo(page))
            continue;
        // A placeholder is drawn only while the field is empty, so whichever of the two the user
        // sees is the one measured.
        const QString shown = line->text().isEmpty() ? line->placeholderText() : line->text();
        // A password field draws dots in place of its characters, so the width of its text is not
        // the width on screen.
        if (shown.isEmpty() || line->echoMode() != QLineEdit::Normal)
            continue;
        // Adds 1 when the field is empty, which at this point means that a placeholder was
        // measured.
        placeholders += line->text().isEmpty();
        EXPECT_GE(textRoomOf(*line), line->fontMetrics().horizontalAdvance(shown))
            << line->objectName().toStdString() << ": " << shown.toStdString();
    }
    // Without this the test would pass if the loop had skipped every placeholder.
    EXPECT_GT(placeholders, 0);
}

TEST_F(SettingsPageTest, ServerLaunchOffersTheOfficialMapsWithTheDefaults)
{
    SettingsPage *page = openSettings();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(playerLimitField(page)->value(), 32);
    EXPECT_EQ(mapField(page)->currentText(), QStringLiteral("TheIsland_WP"));
    QStringList maps;
    // Collects the entries in the order shown, and the comparison below is between lists, so a map
    // that moves fails as well as one that is missing.
    for (int index = 0; index < mapField(page)->count(); ++index)
        maps.append(mapField(page)->itemText(index));
    EXPECT_EQ(maps, (QStringList{"TheIsland_WP", "TheCenter_WP", "ScorchedEarth_WP", "Aberration_WP", "Extinction_WP",
                                 "Astraeos_WP", "Ragnarok_WP", "Valguero_WP"}));
    QStringList texts;
    for (const QLabel *label : page->findChildren<QLabel *>())
        texts.append(label->text());
    for (const char *text : {"Server launch", "Player limit", "Map"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(text))) << text;
}

TEST_F(SettingsPageTest, TheUnattendedChoicesAreOffAndStoredWhenTurnedOn)
{
    SettingsPage *page = openSettings();
    ASSERT_NE(page, nullptr);
    auto *restart = page->findChild<QCheckBox *>(QStringLiteral("restartAfterCrashField"));
    auto *updates = page->findChild<QCheckBox *>(QStringLiteral("checkForUpdatesField"));
    auto *tray = page->findChild<QCheckBox *>(QStringLiteral("keepInTrayField"));
    // Checks the three lookups together, so a renamed object fails here and is not dereferenced.
    ASSERT_TRUE(restart && updates && tray);
    EXPECT_FALSE(restart->isChecked());
    EXPECT_FALSE(updates->isChecked());
    EXPECT_FALSE(tray->isChecked());
    // click() toggles the box without a mouse position, so it works even when the box is scrolled
    // out of view.
    restart->click();
    updates->click();
    tray->click();
    clickSave(page, SaveControl::Button);

    EXPECT_EQ(store->flag("restartAfterCrash"), std::optional<bool>(true));
    EXPECT_EQ(store->flag("checkForUpdates"), std::optional<bool>(true));
    EXPECT_EQ(store->flag("keepInTray"), std::optional<bool>(true));
}

TEST_F(SettingsPageTest, CrashRestartsAndUpdateChecksAreSettable)
{
    // Only this number is stored, so 20 below is 500 brought into the field's range, while 30 and
    // 60 are the defaults of the other two.
    store->setInteger("crashRestartLimit", 500);
    SettingsPage *page = openSettings();
    ASSERT_NE(page, nullptr);
    auto *restarts = page->findChild<QSpinBox *>(QStringLiteral("crashRestartLimitField"));
    auto *window = page->findChild<QSpinBox *>(QStringLiteral("crashRestartWindowField"));
    auto *checks = page->findChild<QSpinBox *>(QStringLiteral("updateCheckMinutesField"));
    ASSERT_TRUE(restarts && window && checks);
    // A number put into the store by hand shows as the nearest the field offers.
    EXPECT_EQ(QList<int>({restarts->value(), window->value(), checks->value()}), QList<int>({20, 30, 60}));

    // A spin box keeps its text in an inner line edit, and retype() works on a line edit. Typing
    // there also passes through the box's own input checks.
    retype(restarts->findChild<QLineEdit *>(), QStringLiteral("5"));
    retype(window->findChild<QLineEdit *>(), QStringLiteral("60"));
    retype(checks->findChild<QLineEdit *>(), QStringLiteral("15"));
    clickSave(page, SaveControl::Button);

    EXPECT_EQ(store->integer("crashRestartLimit"), std::optional<std::int64_t>(5));
    // The stored key is not always the field's name: crashRestartWindowField is saved as
    // "crashRestartWindowMinutes".
    EXPECT_EQ(store->integer("crashRestartWindowMinutes"), std::optional<std::int64_t>(60));
    EXPECT_EQ(store->integer("updateCheckMinutes"), std::optional<std::int64_t>(15));
}

TEST_F(SettingsPageTest, TheWarningLinesAreSettableWithinWhatTheFieldsOffer)
{
    // 150 is above the field's range and is shown as 99. Nothing is stored for the disk, so its 10
    // is the default.
    store->setInteger("memoryWarningPercent", 150);
    SettingsPage *page = openSettings();
    ASSERT_NE(page, nullptr);
    auto *memory = page->findChild<QSpinBox *>(QStringLiteral("memoryWarningPercentField"));
    auto *disk = page->findChild<QSpinBox *>(QStringLiteral("freeDiskWarningGbField"));
    ASSERT_TRUE(memory && disk);
    // A share past the whole PC's put into the store by hand shows as the most the field offers; the disk's default.
    EXPECT_EQ(QList<int>({memory->value(), disk->value()}), QList<int>({99, 10}));

    retype(memory->findChild<QLineEdit *>(), QStringLiteral("80"));
    retype(disk->findChild<QLineEdit *>(), QStringLiteral("25"));
    clickSave(page, SaveControl::Button);

    // The typed 80 replaces the 150, since the user has now chosen a number.
    EXPECT_EQ(store->integer("memoryWarningPercent"), std::optional<std::int64_t>(80));
    EXPECT_EQ(store->integer("freeDiskWarningGb"), std::optional<std::int64_t>(25));
}

TEST_F(SettingsPageTest, RestartTimesAreStoredOnlyAsTimesOfDay)
{
    SettingsPage *page = openSettings();
    ASSERT_NE(page, nullptr);
    auto *times = page->findChild<QLineEdit *>(QStringLiteral("restartTimesField"));
    auto *updates = page->findChild<QCheckBox *>(QStringLiteral("automaticUpdatesField"));
    ASSERT_TRUE(times && updates);
    EXPECT_TRUE(times->text().isEmpty());
    EXPECT_FALSE(updates->isChecked());

    // 25:00 is no time of day. It makes Save refuse the whole list, although the two times before
    // it are valid.
    retype(times, QStringLiteral("16:30, 4:00, 25:00"));
    clickSave(page, SaveControl::Button);
    EXPECT_EQ(app->navigation().top(), page);
    // None of the list is stored, not even its valid part.
    EXPECT_FALSE(store->text("restartTimes").has_value());
    const auto *error = page->findChild<QLabel *>(QStringLiteral("restartTimesError"));
    ASSERT_NE(error, nullptr);
    EXPECT_TRUE(error->isVisible());

    // Spaces alone are accepted as separators. "16:30 4:00" is saved as "04:00, 16:30": sorted,
    // padded to two digits and joined with a comma.
    retype(times, QStringLiteral("16:30 4:00"));
    updates->click();
    clickSave(page, SaveControl::Button);
    // The earlier refusal left the page usable, so correcting the text and saving again is enough.
    EXPECT_EQ(store->text("restartTimes"), std::optional<std::string>("04:00, 16:30"));
    EXPECT_EQ(store->flag("automaticUpdates"), std::optional<bool>(true));
}

// As a Japanese input method hands over what the host typed: full width by default.
void commitTyped(QWidget *field, const QString &text)
{
    // Selecting the old text next makes the committed text replace it. Without that, "１２" would be
    // added to the 32 already in the player limit.
    field->setFocus();
    if (auto *line = qobject_cast<QLineEdit *>(field))
        line->selectAll();
    else if (auto *box = qobject_cast<QAbstractSpinBox *>(field))
        box->selectAll();
    // A commit delivers its text as one string without key presses, so it enters the widget by
    // another way than QTest::keyClicks.
    QInputMethodEvent event;
    event.setCommitString(text);
    // sendEvent handles the event before it returns, so an event on the stack is enough.
    QApplication::sendEvent(field, &event);
}

TEST_F(SettingsPageTest, FullWidthDigitsAndColonsAreStoredAsTheNumbersAndTimesTheyStandFor)
{
    SettingsPage *page = openSettings();
    ASSERT_NE(page, nullptr);
    commitTyped(page->findChild<QLineEdit *>(QStringLiteral("restartTimesField")),
                QStringLiteral("４：００， １６：３０"));
    // The stored number must be 12, so the field has to accept the full-width digits and also read
    // them as a number.
    commitTyped(playerLimitField(page), QStringLiteral("１２"));
    commitTyped(page->findChild<QSpinBox *>(QStringLiteral("gamePortField")), QStringLiteral("７７７９"));
    commitTyped(page->findChild<QSpinBox *>(QStringLiteral("crashRestartLimitField")), QStringLiteral("５"));
    clickSave(page, SaveControl::Button);

    // The full-width colons and comma end up in the same form as times typed in half width:
    // sorted, padded and joined with ", ".
    EXPECT_EQ(store->text("restartTimes"), std::optional<std::string>("04:00, 16:30"));
    EXPECT_EQ(store->integer("maxPlayers"), std::optional<std::int64_t>(12));
    EXPECT_EQ(store->integer("gamePort"), std::optional<std::int64_t>(7779));
    EXPECT_EQ(store->integer("crashRestartLimit"), std::optional<std::int64_t>(5));
}

TEST_F(SettingsPageTest, WorldBackupsAreOffByDefaultAndStoredWhenTurnedOn)
{
    SettingsPage *page = openSettings();
    ASSERT_NE(page, nullptr);
    auto *backups = page->findChild<QCheckBox *>(QStringLiteral("worldBackupsField"));
    auto *hours = page->findChild<QSpinBox *>(QStringLiteral("backupEveryHoursField"));
    auto *kept = page->findChild<QSpinBox *>(QStringLiteral("keptBackupsField"));
    auto *sizeLimit = page->findChild<QSpinBox *>(QStringLiteral("backupSizeLimitField"));
    ASSERT_TRUE(backups && hours && kept && sizeLimit);
    EXPECT_FALSE(backups->isChecked());
    // Defaults are shown even while backups are off: every 6 hours, 20 kept and a size limit of
    // 20.
    EXPECT_EQ(QList<int>({hours->value(), kept->value(), sizeLimit->value()}), QList<int>({6, 20, 20}));
    // The negated "or" is true only when all three are disabled. Joined with "and", it would also
    // pass if just one were.
    EXPECT_FALSE(hours->isEnabled() || kept->isEnabled() || sizeLimit->isEnabled());

    // Has to come before the typing, because a disabled field takes no keys.
    backups->click();
    EXPECT_TRUE(hours->isEnabled() && kept->isEnabled() && sizeLimit->isEnabled());
    retype(hours->findChild<QLineEdit *>(), QStringLiteral("12"));
    retype(kept->findChild<QLineEdit *>(), QStringLiteral("5"));
    retype(sizeLimit->findChild<QLineEdit *>(), QStringLiteral("50"));
    clickSave(page, SaveControl::Button);

    EXPECT_EQ(store->flag("worldBackups"), std::optional<bool>(true));
    EXPECT_EQ(store->integer("backupEveryHours"), std::optional<std::int64_t>(12));
    EXPECT_EQ(store->integer("keptBackups"), std::optional<std::int64_t>(5));
    EXPECT_EQ(store->integer("backupSizeLimitGb"), std::optional<std::int64_t>(50));
}

TEST_F(SettingsPageTest, TheNewestBackupOfEachHourDayAndWeekKeptAreShownBesideTheLimitsAndStored)
{
    SettingsPage *page = openSettings();
    ASSERT_NE(page, nullptr);
    auto *backups = page->findChild<QCheckBox *>(QStringLiteral("worldBackupsField"));
    auto *hourly = page->findChild<QSpinBox *>(QStringLiteral("hourlyBackupsField"));
    auto *daily = page->findChild<QSpinBox *>(QStringLiteral("dailyBackupsField"));
    auto *weekly = page->findChild<QSpinBox *>(QStringLiteral("weeklyBackupsField"));
    ASSERT_TRUE(backups && hourly && daily && weekly);
    // The defaults for hours, days and weeks, shown while the check box is still off.
    EXPECT_EQ(QList<int>({hourly->value(), daily->value(), weekly->value()}), QList<int>({24, 7, 4}));
    EXPECT_FALSE(hourly->isEnabled() || daily->isEnabled() || weekly->isEnabled());

    // These fields hang on the same check box as the interval and the limits, so one click must
    // enable them all.
    backups->click();
    EXPECT_TRUE(hourly->isEnabled() && daily->isEnabled() && weekly->isEnabled());
    retype(hourly->findChild<QLineEdit *>(), QStringLiteral("48"));
    // Zero is a valid choice and must be stored as 0. It must not be dropped as if nothing were
    // set, which would bring back the default of 7.
    retype(daily->findChild<QLineEdit *>(), QStringLiteral("0"));
    retype(weekly->findChild<QLineEdit *>(), QStringLiteral("12"));
    clickSave(page, SaveControl::Button);

    EXPECT_EQ(store->integer("hourlyBackupsKept"), std::optional<std::int64_t>(48));
    EXPECT_EQ(store->integer("dailyBackupsKept"), std::optional<std::int64_t>(0));
    EXPECT_EQ(store->integer("weeklyBackupsKept"), std::optional<std::int64_t>(12));
}

struct LaunchEdit {
    const char *name;
    QString playerLimit;  // typed over the field's text
    QString map;  // typed over the map's text; empty to pick "Valguero_WP" from the list
    // What the store must hold after Save, which differs from the typed text where the field
    // refuses characters or digits.
    std::int64_t storedLimit;
    std::string storedMap;
};

void PrintTo(const LaunchEdit &edit, std::ostream *out) { *out << edit.name; }

class LaunchEditTest : public SettingsPageTest, public ::testing::WithParamInterface<LaunchEdit> {};

// What cannot stand in the server's first argument cannot be typed.
TEST_P(LaunchEditTest, SavesWhatTheFieldsAccept)
{
    const LaunchEdit &edit = GetParam();
    SettingsPage *page = openSettings();
    ASSERT_NE(page, nullptr);
    // The text goes in one key at a time, so a refused character is dropped alone and the rest
    // stays: "4x2" becomes 42 and "-5" becomes 5.
    retype(playerLimitField(page)->findChild<QLineEdit *>(), edit.playerLimit);
    // An empty text picks from the list, so both ways of setting the map are covered by one test.
    if (edit.map.isEmpty())
        mapField(page)->setCurrentIndex(mapField(page)->findText(QStringLiteral("Valguero_WP")));
    else
        retype(mapField(page)->lineEdit(), edit.map);
    clickSave(page, SaveControl::Button);

    // What was left after the refusals is valid, so Save goes through and the page closes.
    EXPECT_NE(app->navigation().top(), page);
    EXPECT_EQ(store->integer("maxPlayers"), std::optional<std::int64_t>(edit.storedLimit));
    EXPECT_EQ(store->text("serverMap"), std::optional<std::string>(edit.storedMap));
}

// In "1000" the first three digits make 100, and the last is refused because 1000 is above the
// field's range, so 100 is stored. In "TheIsland_WP?ServerAdminPassword=x" only the question mark
// and the equals sign are dropped, which leaves a single harmless word with no option in it.
INSTANTIATE_TEST_SUITE_P(
    Edits, LaunchEditTest,
    ::testing::Values(LaunchEdit{"PickedFromTheList", "50", "", 50, "Valguero_WP"},
                      LaunchEdit{"TypedClassName", "70", "Amissa_WP", 70, "Amissa_WP"},
                      LaunchEdit{"QuestionMarkRefused", "10", "TheIsland_WP?ServerAdminPassword=x", 10,
                                 "TheIsland_WPServerAdminPasswordx"},
                      LaunchEdit{"SpacesRefused", "10", "The Island -NoBattlEye", 10, "TheIslandNoBattlEye"},
                      LaunchEdit{"QuotesRefused", "10", "\"Map\"'x'", 10, "Mapx"},
                      LaunchEdit{"LettersRefusedAsALimit", "4x2", "Ragnarok_WP", 42, "Ragnarok_WP"},
                      LaunchEdit{"SignRefusedAsALimit", "-5", "Ragnarok_WP", 5, "Ragnarok_WP"},
                      LaunchEdit{"LimitAboveTheRange", "1000", "Ragnarok_WP", 100, "Ragnarok_WP"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(SettingsPageTest, APastedMapWithOptionsIsRefusedWhole)
{
    SettingsPage *page = openSettings();
    ASSERT_NE(page, nullptr);
    QLineEdit *map = mapField(page)->lineEdit();
    // Selected so that an accepted paste would replace the whole text, while a refused one leaves
    // the default in place.
    map->selectAll();
    // insert() offers the text in one piece, as a paste does. The field judges it as a whole, so
    // nothing is dropped character by character as with typed keys.
    map->insert(QStringLiteral("Ragnarok_WP?listen?MaxPlayers=99"));
    EXPECT_EQ(map->text(), QStringLiteral("TheIsland_WP"));
}

TEST_F(SettingsPageTest, AnEmptyMapIsNotSaved)
{
    SettingsPage *page = openSettings();
    ASSERT_NE(page, nullptr);
    // With an empty text, retype() only selects and deletes, which leaves the map blank.
    retype(mapField(page)->lineEdit(), QString());
    clickSave(page, SaveControl::Button);

    EXPECT_EQ(app->navigation().top(), page);
    EXPECT_FALSE(store->text("serverMap").has_value());
    // One invalid field stops the whole save, so even the valid command path is not written.
    EXPECT_FALSE(store->text("commandPath").has_value());
    const auto *error = page->findChild<QLabel *>(QStringLiteral("serverMapError"));
    ASSERT_NE(error, nullptr);
    EXPECT_TRUE(error->isVisible());

    // Typing alone must take the error away, before Save is pressed again.
    QTest::keyClicks(mapField(page)->lineEdit(), QStringLiteral("TheCenter_WP"));
    EXPECT_FALSE(error->isVisible());
    clickSave(page, SaveControl::Button);
    EXPECT_EQ(store->text("serverMap"), std::optional<std::string>("TheCenter_WP"));
}

struct StoredLimit {
    const char *name;
    // Put into the store before the page opens. `shown` is what the field makes of it, which
    // differs when the number is out of range.
    std::int64_t stored;
    int shown;
    QString typed;  // empty: saved as shown
    std::int64_t storedAfterSave;
};

void PrintTo(const StoredLimit &limit, std::ostream *out) { *out << limit.name; }

class StoredLimitTest : public SettingsPageTest, public ::testing::WithParamInterface<StoredLimit> {};

// A limit put into the store by hand, outside what the field offers, is not changed behind the user's back.
TEST_P(StoredLimitTest, IsKeptUnlessTheUserPicksAnother)
{
    const StoredLimit &limit = GetParam();
    SettingsService(*store).server(firstServerId).maxPlayers(limit.stored);
    SettingsPage *page = openSettings();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(playerLimitField(page)->value(), limit.shown);
    // Without typing, Save has to write back the number that was loaded and not the one on
    // display.
    if (!limit.typed.isEmpty())
        retype(playerLimitField(page)->findChild<QLineEdit *>(), limit.typed);
    clickSave(page, SaveControl::Button);
    EXPECT_EQ(store->integer("maxPlayers"), std::optional<std::int64_t>(limit.storedAfterSave));
}

// A stored 500 is shown as 255, the field's highest, and stays 500 on Save unless the user types
// 40. A stored -5 is shown as 1 and stays -5 in the same way.
INSTANTIATE_TEST_SUITE_P(Limits, StoredLimitTest,
                         ::testing::Values(StoredLimit{"InRange", 64, 64, {}, 64},
                                           StoredLimit{"AboveKept", 500, 255, {}, 500},
                                           StoredLimit{"NegativeKept", -5, 1, {}, -5},
                                           StoredLimit{"AboveChanged", 500, 255, "40", 40},
                                           StoredLimit{"NegativeChanged", -5, 1, "12", 12}),
                         [](const auto &info) { return std::string(info.param.name); });

// The picker stands in for the system's; the folder it gives is what Save stores.
TEST_F(SettingsPageTest, BrowseFillsADirectoryFieldThatSaveStores)
{
    SettingsPage *page = openSettings();
    ASSERT_NE(page, nullptr);
    QTemporaryDir disk;
    auto *installDir = page->findChild<DirectoryField *>();
    // The page has more than one directory field, so the right one is recognised by the object
    // name of its line edit.
    for (auto *directoryField : page->findChildren<DirectoryField *>()) {
        if (directoryField->lineEdit()->objectName() == QStringLiteral("appInstallDirField"))
            installDir = directoryField;
    }
    // The search began with the first field found, so this catches the case where no field had the
    // name and that first one was kept.
    ASSERT_EQ(installDir->lineEdit()->objectName(), QStringLiteral("appInstallDirField"));
    // Calls `chosen` at once with the temporary folder, so no dialog opens and the test need not
    // wait for one.
    installDir->setFolderChooser(
        [&](QWidget *, const QString &, const QString &, auto chosen) { chosen(disk.path()); });
    QTest::mouseClick(installDir->browseButton(), Qt::LeftButton);
    // The hint about the folder may arrive after the click returns, so it is waited for. Its text
    // shows that the chosen folder was taken up and looked at.
    EXPECT_TRUE(waitUntil([&] { return installDir->hint()->text() == QStringLiteral("no server here yet"); }));
    clickSave(page, SaveControl::Button);
    // The folder is stored as windowsPath() gives it, so the expected value goes through the same
    // conversion.
    EXPECT_EQ(store->text("appInstallDir"), std::optional<std::string>(windowsPath(disk.path()).toStdString()));
}

// The remote console's port is read from GameUserSettings.ini in the install directory.
TEST_F(SettingsPageTest, WarnsOfAGamePortThatTheServersRemoteConsoleUses)
{
    QTemporaryDir install;
    // Follows the folder layout of the server below its install directory, which is where the page
    // looks for the file.
    const QString folder = install.filePath(QStringLiteral("ShooterGame/Saved/Config/WindowsServer"));
    ASSERT_TRUE(QDir().mkpath(folder));
    QFile file(folder + QStringLiteral("/GameUserSettings.ini"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Turns the remote console on at port 7777. The test stores no game port, so the clash is with
    // the port the page proposes by default.
    file.write("[ServerSettings]\nRCONEnabled=True\nRCONPort=7777\nServerAdminPassword=pw\n");
    // Closing writes out what is still buffered, so the page finds the complete file when it
    // opens.
    file.close();
    SettingsService(*store).server(firstServerId).appInstallDir(windowsPath(install.path()).toStdString());

    SettingsPage *page = openSettings();
    ASSERT_NE(page, nullptr);
    const auto *warning = page->findChild<QLabel *>(QStringLiteral("gamePortWarning"));
    ASSERT_NE(warning, nullptr);
    // The warning may appear only after the page has opened, so its visibility is waited for.
    EXPECT_TRUE(waitUntil([warning] { return warning->isVisible(); }));
    EXPECT_TRUE(warning->text().contains(QStringLiteral("7777")));
}

// The row's title must work like the check box beside it, so the same test is run with each as the
// place to click.
enum class ToggleControl { CheckBox, RowTitle };

class AnonymousAccessToggleTest : public SettingsPageTest, public ::testing::WithParamInterface<ToggleControl> {};

TEST_P(AnonymousAccessToggleTest, InvertsTheChoiceAndKeepsTheHiddenTexts)
{
    SettingsPage *page = openSettings();
    ASSERT_NE(page, nullptr);
    // Both fields start out empty, so the text can be typed without selecting and deleting first.
    QTest::keyClicks(field(page, "loginIdField"), QStringLiteral("steamuser"));
    QTest::keyClicks(field(page, "passwordField"), QStringLiteral("abc"));
    // displayText() is what the field draws, one dot for each of the three characters, while
    // text() still gives "abc".
    EXPECT_EQ(field(page, "passwordField")->displayText(), QStringLiteral("•••"));
    // The cast is needed because QCheckBox and QLabel pointers have no common type that the
    // conditional could settle on by itself.
    QWidget *target = GetParam() == ToggleControl::CheckBox ? static_cast<QWidget *>(anonymousCheckBox(page))
                                                            : page->findChild<QLabel *>(QStringLiteral("rowTitle"));

    QTest::mouseClick(target, Qt::LeftButton);
    EXPECT_TRUE(anonymousCheckBox(page)->isChecked());
    EXPECT_FALSE(accountFieldsShown(page));

    // A second click on the same place must undo the first, which shows that it toggles and does
    // not just switch on.
    QTest::mouseClick(target, Qt::LeftButton);
    EXPECT_FALSE(anonymousCheckBox(page)->isChecked());
    EXPECT_TRUE(accountFieldsShown(page));
    // Hiding the fields must not empty them, so a user who changes their mind finds the account as
    // it was typed.
    EXPECT_EQ(field(page, "loginIdField")->text(), QStringLiteral("steamuser"));
    EXPECT_EQ(field(page, "passwordField")->text(), QStringLiteral("abc"));
}

INSTANTIATE_TEST_SUITE_P(Controls, AnonymousAccessToggleTest,
                         ::testing::Values(ToggleControl::CheckBox, ToggleControl::RowTitle), [](const auto &info) {
                             // Names each case after its control, because GoogleTest would
                             // otherwise only number them.
                             return info.param == ToggleControl::CheckBox ? "CheckBox" : "RowTitle";
                         });

}  // namespace
