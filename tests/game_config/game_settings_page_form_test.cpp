/*
 * Drives the settings form with simulated clicks and key presses and compares the rows on screen,
 * the document in memory and the file on disk. The fixture writes one settings file, opens the
 * screen on it and waits for the load; its tests start with open(), because the accessors rest on
 * what that sets up. An edit goes from a control to the document at once, the choice between check
 * box and text field is made again at a redraw, and the file takes the edits when the save button
 * is pressed.
 */
#include "game_config/game_settings_page.h"
#include "game_config/game_settings_page_form.h"
#include "game_settings_test_support.h"
#include "preferences/settings_service.h"
#include "ui/clickable_label.h"
#include "ui/title_bar.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

// The keys under [Kinds] each hold one shape of value, for the table that checks which control it
// gets. The two /Script sections are left out of the document when it loads, so their keys have no
// rows until a save has put them back.
const QByteArray kFormFile = "[/Script/ShooterGame.ShooterGameUserSettings]\n"
                             "LastJoinedSessionPerCategory=Island\n"
                             "[ServerSettings]\n"
                             "ServerAdminPassword=1234\n"
                             "ServerPassword=abc\n"
                             "RCONPort=27020\n"
                             "DifficultyOffset=1.000000\n"
                             "serverPVE=False\n"
                             "[Kinds]\n"
                             "Ticked=True\n"
                             "Unticked=False\n"
                             "LowerCaseTrue=true\n"
                             "One=1\n"
                             "Decimal=1.000000\n"
                             "LeadingPoint=.5\n"
                             "TrailingPoint=5.\n"
                             "Exponent=-2.5E-3\n"
                             "PlusInfinity=+Infinity\n"
                             "NotANumber=NaN\n"
                             "Hexadecimal=0x10\n"
                             "DecimalComma=1,5\n"
                             "TextAfterNumber=12abc\n"
                             "Empty=\n"
                             "[/Script/Engine.GameUserSettings]\n"
                             "bUseDesiredScreenHeight=False\n";

// The members are destroyed in reverse order: the opened screen goes first, then the installed
// server, then the working directory, so the screen does not outlive the files it was opened on.
class GameSettingsFormTest : public ::testing::Test {
protected:
    // Returns void because the ASSERT macros need that. The flag becomes the server's stored "no
    // BattlEye" preference, which the start row shows.
    void open(bool noBattlEye = false)
    {
        m_install = std::make_unique<InstalledTestServer>(noBattlEye);
        // Written before the screen opens, since opening starts the load.
        m_install->writeSettings(kFormFile);
        m_opened = openGameSettings();
        ASSERT_TRUE(awaitLoadingEnded(page()));
        ASSERT_TRUE(page().isLoaded()) << page().loadFailure().toStdString();
    }

    // Usable only after open(). form() needs a successful load as well, because a page that failed
    // to load has no form.
    GameSettingsPage &page() const { return *m_opened->page; }
    GameSettingsForm &form() const { return *m_opened->page->form(); }
    // Reads the document in memory, not the file, so it shows an edit before a save.
    std::optional<std::string> value(const std::string &section, const std::string &key) const
    {
        return page().iniConfig()->valueOf(section, key);
    }
    // Redraws the screen as a user would, without moving the keyboard focus.
    void redraw() const { form().battlEyeCheckBox()->click(); }

    const ScopedWorkingDirectory m_workingDirectory;
    std::unique_ptr<InstalledTestServer> m_install;
    std::unique_ptr<OpenedGameSettings> m_opened;
};

TEST_F(GameSettingsFormTest, ShowsTheTitleTheStartRowsAndTheSaveButton)
{
    open();
    auto *titleBar = page().findChild<TitleBar *>();
    ASSERT_NE(titleBar, nullptr);
    EXPECT_EQ(titleBar->findChild<QLabel *>(QStringLiteral("title"))->text(), QStringLiteral("Game Settings"));
    EXPECT_TRUE(titleBar->backButton()->isVisible());

    // Taken without an object name: findChild gives the first label it meets in the form, and that
    // has to be this heading.
    auto *startHeading = form().findChild<QLabel *>();
    ASSERT_NE(startHeading, nullptr);
    EXPECT_EQ(startHeading->text(), QStringLiteral("Launch Settings"));
    EXPECT_TRUE(startHeading->font().bold());
    EXPECT_EQ(startHeading->font().pixelSize(), 16);
    EXPECT_EQ(form().battlEyeLabel()->text(), QStringLiteral("Do not use BattlEye"));
    EXPECT_EQ(form().battlEyeLabel()->font().pixelSize(), 14);

    ASSERT_NE(page().saveButton(), nullptr);
    EXPECT_TRUE(page().saveButton()->isVisible());
    EXPECT_TRUE(page().saveButton()->isEnabled());
    EXPECT_EQ(page().saveButton()->toolTip(), QStringLiteral("Save settings"));
}

TEST_F(GameSettingsFormTest, ChoosesEachControlFromItsValue)
{
    open();
    // A value with spaces around it comes only from typing; set it as typing would.
    page().iniConfig()->setValue("Kinds", "Spaced", " 1.5 ");
    // The line above changed the document directly, behind the form's back; the redraw gives the
    // new key its row.
    redraw();

    struct Expected {
        const char *key;
        enum { Ticked, Unticked, Numeric, Text } control;
    };
    // Only the exact words "True" and "False" make a check box, so "true" stays text. A number may
    // lack digits on one side of the point (".5", "5."), have an exponent, be an infinity or NaN,
    // or stand between spaces. "0x10", "1,5", "12abc" and an empty value are text.
    const std::vector<Expected> table{
        {"Ticked", Expected::Ticked},         {"Unticked", Expected::Unticked},    {"LowerCaseTrue", Expected::Text},
        {"One", Expected::Numeric},           {"Decimal", Expected::Numeric},      {"LeadingPoint", Expected::Numeric},
        {"TrailingPoint", Expected::Numeric}, {"Exponent", Expected::Numeric},     {"PlusInfinity", Expected::Numeric},
        {"NotANumber", Expected::Numeric},    {"Spaced", Expected::Numeric},       {"Hexadecimal", Expected::Text},
        {"DecimalComma", Expected::Text},     {"TextAfterNumber", Expected::Text}, {"Empty", Expected::Text},
    };
    for (const Expected &row : table) {
        SCOPED_TRACE(row.key);
        QCheckBox *box = form().checkBox("Kinds", row.key);
        QLineEdit *field = form().textField("Kinds", row.key);
        // A key has one kind of control: the lookup for the other kind must give null, here and
        // for the text fields below.
        if (row.control == Expected::Ticked || row.control == Expected::Unticked) {
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(field, nullptr);
            EXPECT_EQ(box->isChecked(), row.control == Expected::Ticked);
            EXPECT_EQ(form().checkBoxLabel("Kinds", row.key)->text(), QString::fromLatin1(row.key));
            EXPECT_EQ(form().checkBoxLabel("Kinds", row.key)->font().pixelSize(), 14);
            continue;
        }
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(box, nullptr);
        // The right side is an optional, so a key missing from the document fails the comparison
        // instead of passing as empty text.
        EXPECT_EQ(field->text().toStdString(), value("Kinds", row.key));
        // Checks the hint both ways: numeric values must have it and other text must not.
        EXPECT_EQ(field->inputMethodHints().testFlag(Qt::ImhFormattedNumbersOnly), row.control == Expected::Numeric);
        EXPECT_EQ(field->echoMode(), QLineEdit::Normal);
    }
}

TEST_F(GameSettingsFormTest, LabelsFieldsAndHidesThePasswords)
{
    open();
    // One bullet stands for each character: "1234" gives four, and "abc" below gives three. The
    // port, no password, is shown as it is.
    QLineEdit *adminPassword = form().textField("ServerSettings", "ServerAdminPassword");
    ASSERT_NE(adminPassword, nullptr);
    EXPECT_EQ(adminPassword->displayText(), QStringLiteral("••••"));
    // A numeric password is still a numeric field.
    EXPECT_TRUE(adminPassword->inputMethodHints().testFlag(Qt::ImhFormattedNumbersOnly));
    EXPECT_EQ(form().textField("ServerSettings", "ServerPassword")->displayText(), QStringLiteral("•••"));
    EXPECT_EQ(form().textField("ServerSettings", "RCONPort")->displayText(), QStringLiteral("27020"));

    // A field and its label sit in the same row widget, so the label is found by object name
    // through the field's parent.
    const auto labelOf = [this](const char *section, const char *key) {
        return form().textField(section, key)->parentWidget()->findChild<QLabel *>(QStringLiteral("label"))->text();
    };
    // In English the key's words stand beside its Japanese label.
    EXPECT_EQ(labelOf("ServerSettings", "RCONPort"), QStringLiteral("RCONのポート番号  RCON Port"));
    EXPECT_EQ(labelOf("ServerSettings", "DifficultyOffset"), QStringLiteral("難易度レベル  Difficulty Offset"));
    // A key without a Japanese label shows just its own name.
    EXPECT_EQ(labelOf("Kinds", "One"), QStringLiteral("One"));
}

// The host reads the admin password here to type it in game; its row alone has the button.
TEST_F(GameSettingsFormTest, APasswordShowsBulletsUntilShowIsPressedAndSavesWhatWasTyped)
{
    open();
    // Both password rows have the button, and each starts hidden. Two presses take a field from
    // bullets to text and back.
    for (const char *key : {"ServerAdminPassword", "ServerPassword"}) {
        QLineEdit *field = form().textField("ServerSettings", key);
        ASSERT_NE(field, nullptr) << key;
        auto *show = field->parentWidget()->findChild<QToolButton *>(QStringLiteral("showPassword"));
        ASSERT_NE(show, nullptr) << key;
        EXPECT_EQ(show->text(), QStringLiteral("Show"));
        // displayText() is what the user sees and text() is what is held; they differ while
        // bullets are shown and are equal once the password is revealed.
        EXPECT_NE(field->displayText(), field->text()) << key;

        QTest::mouseClick(show, Qt::LeftButton);
        EXPECT_EQ(field->displayText(), field->text()) << key;
        EXPECT_EQ(show->text(), QStringLiteral("Hide"));
        QTest::mouseClick(show, Qt::LeftButton);
        EXPECT_NE(field->displayText(), field->text()) << key;
    }
    // A row that holds no password has no such button.
    EXPECT_EQ(form()
                  .textField("ServerSettings", "RCONPort")
                  ->parentWidget()
                  ->findChild<QToolButton *>(QStringLiteral("showPassword")),
              nullptr);

    QLineEdit *adminPassword = form().textField("ServerSettings", "ServerAdminPassword");
    QTest::mouseClick(adminPassword->parentWidget()->findChild<QToolButton *>(QStringLiteral("showPassword")),
                      Qt::LeftButton);
    // Selecting everything makes the typed digits replace "1234" instead of being added to it.
    adminPassword->setFocus();
    adminPassword->selectAll();
    // The file holds a number there, so the field takes one.
    QTest::keyClicks(adminPassword, QStringLiteral("98765"));
    ASSERT_EQ(pressSaveAndWait(page()), true);
    // The saved line has spaces around the equals sign, although the file was loaded with none.
    EXPECT_TRUE(m_install->readSettings().contains("ServerAdminPassword = 98765\n"))
        << m_install->readSettings().toStdString();
}

TEST_F(GameSettingsFormTest, ArrangesUncategorizedKeysFirstThenTheCategories)
{
    open();
    // Names have the form "kind:section/key" for controls and "heading:name" for headings, in the
    // order of the screen.
    const QStringList rows = form().rowNames();
    const qsizetype firstHeading = rows.indexOf(QStringLiteral("heading:時間設定"));
    // Rules out both -1, for a missing heading, and 0, for no uncategorized rows before it; either
    // would make the index arithmetic below meaningless.
    ASSERT_GT(firstHeading, 0);
    // The file itself starts with a client section, but that one is hidden, so the first key of
    // [ServerSettings] leads.
    EXPECT_EQ(rows.first(), QStringLiteral("text:ServerSettings/ServerAdminPassword"));
    EXPECT_EQ(rows.at(firstHeading - 1), QStringLiteral("text:Kinds/Empty"));
    // A category none of whose keys the file holds shows its heading alone.
    EXPECT_EQ(rows.at(firstHeading + 1), QStringLiteral("heading:ゲーム設定"));
    // The category's two keys come in turn, and the next heading directly after them shows that it
    // holds no others.
    EXPECT_EQ(rows.mid(firstHeading + 2, 3),
              (QStringList{QStringLiteral("text:ServerSettings/DifficultyOffset"),
                           QStringLiteral("check:ServerSettings/serverPVE"), QStringLiteral("heading:トライブ")}));
    EXPECT_EQ(rows.last(), QStringLiteral("heading:グラフィック"));
}

TEST_F(GameSettingsFormTest, CheckBoxesAndTheirLabelsToggleTheValue)
{
    open();
    // The value goes from "True" to "False", the same spelling that makes a check box, so the row
    // keeps its kind.
    QTest::mouseClick(form().checkBox("Kinds", "Ticked"), Qt::LeftButton);
    EXPECT_EQ(value("Kinds", "Ticked"), "False");
    EXPECT_FALSE(form().checkBox("Kinds", "Ticked")->isChecked());

    // The label is clicked twice, to show that it works in both directions like the box itself.
    QTest::mouseClick(form().checkBoxLabel("Kinds", "Unticked"), Qt::LeftButton);
    EXPECT_EQ(value("Kinds", "Unticked"), "True");
    EXPECT_TRUE(form().checkBox("Kinds", "Unticked")->isChecked());
    QTest::mouseClick(form().checkBoxLabel("Kinds", "Unticked"), Qt::LeftButton);
    EXPECT_EQ(value("Kinds", "Unticked"), "False");
    EXPECT_FALSE(form().checkBox("Kinds", "Unticked")->isChecked());
}

TEST_F(GameSettingsFormTest, TheBattlEyeRowChangesNothingStoredUntilASave)
{
    // Starts from a stored preference of true. Three clicks, on the box and then twice on its
    // label, take the screen through false, true and false, while the preference read at the end
    // is still true.
    open(true);
    EXPECT_TRUE(form().battlEyeCheckBox()->isChecked());
    QTest::mouseClick(form().battlEyeCheckBox(), Qt::LeftButton);
    EXPECT_FALSE(form().battlEyeCheckBox()->isChecked());
    QTest::mouseClick(form().battlEyeLabel(), Qt::LeftButton);
    EXPECT_TRUE(form().battlEyeCheckBox()->isChecked());
    QTest::mouseClick(form().battlEyeLabel(), Qt::LeftButton);
    EXPECT_FALSE(form().battlEyeCheckBox()->isChecked());
    EXPECT_TRUE(SettingsService(loadedPreferenceStore()).server(firstServerId).noBattlEye());
}

TEST_F(GameSettingsFormTest, TypingEditsTheDocumentUntrimmedAndTrueBecomesACheckBoxAtTheNextRedraw)
{
    open();
    QLineEdit *field = form().textField("Kinds", "LowerCaseTrue");
    ASSERT_NE(field, nullptr);
    field->selectAll();
    QTest::keyClicks(field, QStringLiteral("True"));
    EXPECT_EQ(value("Kinds", "LowerCaseTrue"), "True");
    // The very same widget is still there: typing "True" must not swap the field for a check box
    // under the user's hands.
    EXPECT_EQ(form().textField("Kinds", "LowerCaseTrue"), field);

    QLineEdit *empty = form().textField("Kinds", "Empty");
    // The field is empty, so nothing has to be selected first. The two spaces on each side must
    // reach the document.
    QTest::keyClicks(empty, QStringLiteral("  spaced  "));
    EXPECT_EQ(value("Kinds", "Empty"), "  spaced  ");

    // Now the control is chosen afresh from the value "True", and the text field gives way to a
    // ticked box.
    redraw();
    EXPECT_EQ(form().textField("Kinds", "LowerCaseTrue"), nullptr);
    ASSERT_NE(form().checkBox("Kinds", "LowerCaseTrue"), nullptr);
    EXPECT_TRUE(form().checkBox("Kinds", "LowerCaseTrue")->isChecked());
}

TEST_F(GameSettingsFormTest, AFieldKeepsItsTextCursorAndFocusWhenRowsAppearAboveIt)
{
    open();
    // A widget has keyboard focus only in the active window, so the focus check at the end depends
    // on this wait.
    m_opened->stack.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&m_opened->stack));
    QLineEdit *field = form().textField("ServerSettings", "DifficultyOffset");
    ASSERT_NE(field, nullptr);
    field->setFocus();
    // Moves the cursor to the end without selecting, so the 9 is appended: "1.000000" becomes
    // "1.0000009".
    field->end(false);
    QTest::keyClicks(field, QStringLiteral("9"));
    // Position 3 lies inside the text, so a cursor thrown to the start or the end by the redraw
    // would show.
    field->setCursorPosition(3);
    EXPECT_FALSE(
        form().rowNames().contains(QStringLiteral("text:/Script/Engine.GameUserSettings/bUseDesiredScreenHeight")));

    // The save puts the client sections back into the document; the next
    // redraw shows their keys among the uncategorized ones, above the field.
    ASSERT_EQ(pressSaveAndWait(page()), true);
    redraw();

    const QStringList rows = form().rowNames();
    const qsizetype firstHeading = rows.indexOf(QStringLiteral("heading:時間設定"));
    // The two restored keys are the last uncategorized rows, directly before the first heading and
    // so above the field, which belongs to a later category.
    EXPECT_EQ(
        rows.mid(firstHeading - 2, 2),
        (QStringList{QStringLiteral("text:/Script/ShooterGame.ShooterGameUserSettings/LastJoinedSessionPerCategory"),
                     QStringLiteral("check:/Script/Engine.GameUserSettings/bUseDesiredScreenHeight")}));
    // Comparing pointers shows that the redraw kept this widget and did not build another with the
    // same text.
    EXPECT_EQ(form().textField("ServerSettings", "DifficultyOffset"), field);
    EXPECT_EQ(field->text(), QStringLiteral("1.0000009"));
    EXPECT_EQ(field->cursorPosition(), 3);
    EXPECT_TRUE(field->hasFocus());
    EXPECT_EQ(value("ServerSettings", "DifficultyOffset"), "1.0000009");
}

}  // namespace
