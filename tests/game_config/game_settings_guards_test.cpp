#include "game_config/game_settings_page.h"
#include "game_config/game_settings_page_form.h"
#include "game_config/game_settings_restore_dialog.h"
#include "game_config/settings_backups.h"
#include "game_settings_test_support.h"
#include "ui/guard_banner.h"
#include "ui/title_bar.h"

#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

const QByteArray kServerFile = "[ServerSettings]\n"
                               "DifficultyOffset=1.0\n"
                               "serverPVE=False\n"
                               "[SessionSettings]\n"
                               "SessionName=Mine\n";

class GameSettingsGuardsTest : public ::testing::Test {
protected:
    void open(const QByteArray &serverFile = kServerFile)
    {
        m_install = std::make_unique<ServerInstall>();
        m_install->writeSettings(serverFile);
        m_opened = openGameSettings(1s);
        ASSERT_TRUE(awaitLoadingEnded(page()));
        ASSERT_TRUE(page().isLoaded()) << page().loadFailure().toStdString();
    }

    GameSettingsPage &page() const { return *m_opened->page; }
    GameSettingsForm &form() const { return *m_opened->page->form(); }
    QStringList backupTexts() const
    {
        QStringList texts;
        for (const SettingsBackups::Backup &backup : SettingsBackups::list(m_install->settingsFile())) {
            QFile file(backup.path);
            EXPECT_TRUE(file.open(QIODevice::ReadOnly));
            texts.append(QString::fromUtf8(file.readAll()));
        }
        return texts;
    }
    void typeInto(const std::string &section, const std::string &key, const QString &text, std::size_t index = 0)
    {
        QLineEdit *field = form().textField(section, key, index);
        ASSERT_NE(field, nullptr) << key;
        field->selectAll();
        QTest::keyClicks(field, text);
    }
    // The open prompt with this object name, or nullptr.
    QMessageBox *prompt(const char *name) const { return page().findChild<QMessageBox *>(QString::fromLatin1(name)); }
    static void press(QMessageBox *box, const QString &text)
    {
        for (QAbstractButton *button : box->buttons()) {
            if (button->text() == text) {
                button->click();
                return;
            }
        }
        ADD_FAILURE() << "no button " << text.toStdString();
    }

    const ScopedWorkingDirectory m_workingDirectory;
    std::unique_ptr<ServerInstall> m_install;
    std::unique_ptr<OpenedGameSettings> m_opened;
};

TEST_F(GameSettingsGuardsTest, EachSaveKeepsTheFileItReplacesAndTheNewestTwentyStay)
{
    open();
    ASSERT_EQ(pressSaveAndWait(page()), true);
    EXPECT_EQ(backupTexts(), QStringList{QString::fromUtf8(kServerFile)});

    const QByteArray firstSave = m_install->readSettings();
    typeInto("SessionSettings", "SessionName", QStringLiteral("Second"));
    ASSERT_EQ(pressSaveAndWait(page()), true);
    EXPECT_EQ(backupTexts(), (QStringList{QString::fromUtf8(firstSave), QString::fromUtf8(kServerFile)}));

    for (int save = 0; save < SettingsBackups::kKeptBackups + 3; ++save)
        ASSERT_EQ(pressSaveAndWait(page()), true);
    EXPECT_EQ(SettingsBackups::list(m_install->settingsFile()).size(), SettingsBackups::kKeptBackups);
    EXPECT_FALSE(backupTexts().contains(QString::fromUtf8(kServerFile)));
}

TEST_F(GameSettingsGuardsTest, RestoreBringsBackTheChosenBackupAndKeepsTheFileItReplaces)
{
    open();
    typeInto("SessionSettings", "SessionName", QStringLiteral("Edited"));
    ASSERT_EQ(pressSaveAndWait(page()), true);
    const QByteArray edited = m_install->readSettings();

    QTest::mouseClick(page().restoreButton(), Qt::LeftButton);
    auto *dialog = page().findChild<GameSettingsRestoreDialog *>();
    ASSERT_NE(dialog, nullptr);
    ASSERT_EQ(dialog->list()->count(), 1);
    EXPECT_TRUE(dialog->list()->item(0)->text().startsWith(QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"))));
    QSignalSpy reloaded(&page(), &GameSettingsPage::reloaded);
    dialog->restoreButton()->click();
    ASSERT_TRUE(reloaded.wait(10000));

    EXPECT_EQ(m_install->readSettings(), kServerFile);
    EXPECT_EQ(page().iniConfig()->valueOf("SessionSettings", "SessionName"), "Mine");
    EXPECT_EQ(form().textField("SessionSettings", "SessionName")->text(), QStringLiteral("Mine"));
    EXPECT_FALSE(page().hasUnsavedEdits());
    EXPECT_EQ(backupTexts().first(), QString::fromUtf8(edited));
}

TEST_F(GameSettingsGuardsTest, AFileChangedOnDiskIsNeverOverwrittenWithoutAsking)
{
    open();
    typeInto("SessionSettings", "SessionName", QStringLiteral("Mine edited"));
    const QByteArray byServer = "[ServerSettings]\nDifficultyOffset=3.0\n[SessionSettings]\nSessionName=Server's\n";
    m_install->writeSettings(byServer);

    ASSERT_EQ(pressSaveAndWait(page()), false);
    EXPECT_EQ(m_install->readSettings(), byServer);
    ASSERT_TRUE(page().guardArea()->hasWarning(GameSettingsPage::kChangedOnDiskWarning))
        << page().guardArea()->warningText(GameSettingsPage::kSaveFailedWarning).toStdString();
    EXPECT_TRUE(page().guardArea()->isVisible());

    QSignalSpy finished(&page(), &GameSettingsPage::saveFinished);
    page().guardArea()->actionButton(GameSettingsPage::kChangedOnDiskWarning, QStringLiteral("Overwrite"))->click();
    ASSERT_TRUE(finished.wait(10000));
    EXPECT_TRUE(finished.first().first().toBool());
    EXPECT_EQ(page().iniConfig()->valueOf("SessionSettings", "SessionName"), "Mine edited");
    EXPECT_EQ(m_install->readSettings().toStdString(), page().iniConfig()->toText());
    // The server's version went into the backups first.
    EXPECT_EQ(backupTexts().first(), QString::fromUtf8(byServer));
    EXPECT_FALSE(page().guardArea()->hasWarning(GameSettingsPage::kChangedOnDiskWarning));
    // Saved over it, the file is this screen's again.
    EXPECT_EQ(pressSaveAndWait(page()), true);
}

TEST_F(GameSettingsGuardsTest, ReloadingAFileChangedOnDiskShowsItAndDropsTheEdits)
{
    open();
    typeInto("SessionSettings", "SessionName", QStringLiteral("Mine edited"));
    const QByteArray byServer = "[ServerSettings]\nDifficultyOffset=3.0\n[SessionSettings]\nSessionName=Server's\n";
    m_install->writeSettings(byServer);
    ASSERT_EQ(pressSaveAndWait(page()), false);

    QSignalSpy reloaded(&page(), &GameSettingsPage::reloaded);
    page().guardArea()->actionButton(GameSettingsPage::kChangedOnDiskWarning, QStringLiteral("Reload"))->click();
    ASSERT_TRUE(reloaded.wait(10000));
    EXPECT_EQ(m_install->readSettings(), byServer);
    EXPECT_EQ(form().textField("SessionSettings", "SessionName")->text(), QStringLiteral("Server's"));
    EXPECT_FALSE(page().hasUnsavedEdits());
    EXPECT_FALSE(page().guardArea()->hasWarning(GameSettingsPage::kChangedOnDiskWarning));
    EXPECT_EQ(pressSaveAndWait(page()), true);
}

TEST_F(GameSettingsGuardsTest, ASaveFailureSaysWhatFailedAndWhyInTheGuardArea)
{
    open();
    // The backup of the old file fits under the limit; the longer new text does not.
    typeInto("SessionSettings", "SessionName", QString(200, QLatin1Char('x')));
    std::optional<bool> saved;
    {
        const FileSizeLimit limit(kServerFile.size() + 16);
        saved = pressSaveAndWait(page());
    }
    ASSERT_EQ(saved, false);
    const QString text = page().guardArea()->warningText(GameSettingsPage::kSaveFailedWarning);
    EXPECT_FALSE(text.contains(QStringLiteral("Unknown error"))) << text.toStdString();
    EXPECT_TRUE(text.startsWith(QStringLiteral("The settings were not saved: "))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("larger than the system allows"))) << text.toStdString();
}

enum class Leave { BackButton, Escape, CloseWindow };
enum class Answer { Save, Discard, Stay };

void leaveBy(Leave leave, OpenedGameSettings &opened)
{
    switch (leave) {
    case Leave::BackButton:
        QTest::mouseClick(opened.page->findChild<TitleBar *>()->backButton(), Qt::LeftButton);
        break;
    case Leave::Escape:
        QTest::keyClick(opened.page->form()->battlEyeCheckBox(), Qt::Key_Escape);
        break;
    case Leave::CloseWindow:
        opened.stack.close();
        break;
    }
}

bool hasLeft(Leave leave, const OpenedGameSettings &opened)
{
    return leave == Leave::CloseWindow ? !opened.stack.isVisible() : opened.stack.top() == opened.home;
}

struct LeaveCase {
    const char *name;
    Leave leave;
    Answer answer;
};

class GameSettingsLeaving : public GameSettingsGuardsTest, public ::testing::WithParamInterface<LeaveCase> {
protected:
    void leave() { leaveBy(GetParam().leave, *m_opened); }
    bool left() const { return hasLeft(GetParam().leave, *m_opened); }
};

TEST_P(GameSettingsLeaving, WithUnsavedEditsAsksSaveDiscardOrStay)
{
    open();
    typeInto("SessionSettings", "SessionName", QStringLiteral("Edited"));
    m_opened->stack.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&m_opened->stack));
    leave();
    QMessageBox *question = prompt("unsavedEditsPrompt");
    ASSERT_NE(question, nullptr);
    EXPECT_FALSE(left());

    switch (GetParam().answer) {
    case Answer::Save: {
        QSignalSpy finished(&page(), &GameSettingsPage::saveFinished);
        press(question, QStringLiteral("Save"));
        ASSERT_TRUE(QTest::qWaitFor([&] { return left(); }, 10000));
        ASSERT_EQ(finished.size(), 1);
        EXPECT_EQ(IniDocument::parse(m_install->readSettings().toStdString()).valueOf("SessionSettings", "SessionName"),
                  "Edited");
        break;
    }
    case Answer::Discard:
        press(question, QStringLiteral("Discard"));
        EXPECT_TRUE(left());
        EXPECT_EQ(m_install->readSettings(), kServerFile);
        break;
    case Answer::Stay:
        press(question, QStringLiteral("Stay"));
        EXPECT_FALSE(left());
        EXPECT_TRUE(page().hasUnsavedEdits());
        EXPECT_EQ(m_install->readSettings(), kServerFile);
        break;
    }
}

INSTANTIATE_TEST_SUITE_P(Ways, GameSettingsLeaving,
                         ::testing::Values(LeaveCase{"BackThenSave", Leave::BackButton, Answer::Save},
                                           LeaveCase{"BackThenDiscard", Leave::BackButton, Answer::Discard},
                                           LeaveCase{"BackThenStay", Leave::BackButton, Answer::Stay},
                                           LeaveCase{"EscapeThenSave", Leave::Escape, Answer::Save},
                                           LeaveCase{"EscapeThenDiscard", Leave::Escape, Answer::Discard},
                                           LeaveCase{"EscapeThenStay", Leave::Escape, Answer::Stay},
                                           LeaveCase{"CloseWindowThenSave", Leave::CloseWindow, Answer::Save},
                                           LeaveCase{"CloseWindowThenDiscard", Leave::CloseWindow, Answer::Discard},
                                           LeaveCase{"CloseWindowThenStay", Leave::CloseWindow, Answer::Stay}),
                         [](const auto &info) { return std::string(info.param.name); });

class GameSettingsLeavingWithoutEdits : public GameSettingsGuardsTest, public ::testing::WithParamInterface<Leave> {};

TEST_P(GameSettingsLeavingWithoutEdits, LeavesAtOnce)
{
    open();
    typeInto("SessionSettings", "SessionName", QStringLiteral("Edited"));
    ASSERT_EQ(pressSaveAndWait(page()), true);
    m_opened->stack.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&m_opened->stack));
    leaveBy(GetParam(), *m_opened);
    EXPECT_EQ(prompt("unsavedEditsPrompt"), nullptr);
    EXPECT_TRUE(hasLeft(GetParam(), *m_opened));
}

INSTANTIATE_TEST_SUITE_P(Ways, GameSettingsLeavingWithoutEdits,
                         ::testing::Values(Leave::BackButton, Leave::Escape, Leave::CloseWindow),
                         [](const auto &info) {
                             return std::string(info.param == Leave::BackButton ? "Back"
                                                : info.param == Leave::Escape   ? "Escape"
                                                                                : "CloseWindow");
                         });

TEST_F(GameSettingsGuardsTest, ControlSSaves)
{
    open();
    typeInto("SessionSettings", "SessionName", QStringLiteral("Keyboard"));
    QSignalSpy finished(&page(), &GameSettingsPage::saveFinished);
    QTest::keyClick(form().textField("SessionSettings", "SessionName"), Qt::Key_S, Qt::ControlModifier);
    ASSERT_TRUE(finished.wait(10000));
    EXPECT_TRUE(finished.first().first().toBool());
    EXPECT_FALSE(page().hasUnsavedEdits());
}

TEST_F(GameSettingsGuardsTest, ANumberTurnedToTextIsMarkedAndSavingItAsksOnce)
{
    open("[ServerSettings]\nDifficultyOffset=1.0\nMessage=hello\n");
    typeInto("ServerSettings", "DifficultyOffset", QStringLiteral("1.0x"));
    typeInto("ServerSettings", "Message", QStringLiteral("12abc"));
    EXPECT_EQ(form().problemShown("ServerSettings", "DifficultyOffset"), QStringLiteral("数値ではありません"));
    // Text in the file may be anything.
    EXPECT_EQ(form().problemShown("ServerSettings", "Message"), QString());

    QTest::mouseClick(page().saveButton(), Qt::LeftButton);
    QMessageBox *question = prompt("notNumbersPrompt");
    ASSERT_NE(question, nullptr);
    press(question, QStringLiteral("Cancel"));
    QCoreApplication::processEvents();
    EXPECT_EQ(m_install->readSettings(), "[ServerSettings]\nDifficultyOffset=1.0\nMessage=hello\n");
    EXPECT_EQ(page().iniConfig()->valueOf("ServerSettings", "DifficultyOffset"), "1.0x");

    QSignalSpy finished(&page(), &GameSettingsPage::saveFinished);
    QTest::mouseClick(page().saveButton(), Qt::LeftButton);
    press(prompt("notNumbersPrompt"), QStringLiteral("Save anyway"));
    ASSERT_TRUE(finished.wait(10000));
    EXPECT_EQ(IniDocument::parse(m_install->readSettings().toStdString()).valueOf("ServerSettings", "DifficultyOffset"),
              "1.0x");

    typeInto("ServerSettings", "DifficultyOffset", QStringLiteral("2"));
    EXPECT_EQ(form().problemShown("ServerSettings", "DifficultyOffset"), QString());
}

TEST_F(GameSettingsGuardsTest, ARepeatedKeyShowsEachValueInItsOwnFieldAndKeepsTheirOrder)
{
    open("[ServerSettings]\n"
         "ConfigOverrideItemMaxQuantity=(A)\n"
         "Other=1\n"
         "ConfigOverrideItemMaxQuantity=(B)\n"
         "ConfigOverrideItemMaxQuantity=True\n");
    const QStringList rows = form().rowNames();
    EXPECT_EQ(rows.mid(0, 4), (QStringList{QStringLiteral("text:ServerSettings/ConfigOverrideItemMaxQuantity"),
                                           QStringLiteral("text:ServerSettings/ConfigOverrideItemMaxQuantity#1"),
                                           QStringLiteral("check:ServerSettings/ConfigOverrideItemMaxQuantity#2"),
                                           QStringLiteral("text:ServerSettings/Other")}));
    EXPECT_EQ(form().textField("ServerSettings", "ConfigOverrideItemMaxQuantity", 1)->text(), QStringLiteral("(B)"));

    typeInto("ServerSettings", "ConfigOverrideItemMaxQuantity", QStringLiteral("(B2)"), 1);
    QTest::mouseClick(form().checkBox("ServerSettings", "ConfigOverrideItemMaxQuantity", 2), Qt::LeftButton);
    EXPECT_EQ(page().iniConfig()->valuesOf("ServerSettings", "ConfigOverrideItemMaxQuantity"),
              (std::vector<std::string>{"(A)", "(B2)", "False"}));
    ASSERT_EQ(pressSaveAndWait(page()), true);
    EXPECT_EQ(m_install->readSettings(), "\n[ServerSettings]\n"
                                         "ConfigOverrideItemMaxQuantity = (A)\n"
                                         "ConfigOverrideItemMaxQuantity = (B2)\n"
                                         "ConfigOverrideItemMaxQuantity = False\n"
                                         "Other = 1\n");
}

struct SearchCase {
    const char *name;
    QString text;
    QStringList rows;
};

class GameSettingsSearch : public GameSettingsGuardsTest, public ::testing::WithParamInterface<SearchCase> {};

TEST_P(GameSettingsSearch, FiltersTheRowsOfARealFileByLabelKeyOrSection)
{
    open(fixtureText(QStringLiteral("server-minimal.ini")));
    // Typed as an input method would: key clicks cannot carry Japanese text.
    page().searchField()->insert(GetParam().text);
    EXPECT_EQ(form().rowNames(), GetParam().rows);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, GameSettingsSearch,
    ::testing::Values(
        SearchCase{"JapaneseLabel", QStringLiteral("難易度"),
                   {QStringLiteral("heading:ゲーム設定"), QStringLiteral("text:ServerSettings/DifficultyOffset")}},
        SearchCase{"KeyInAnotherLetterCase", QStringLiteral("difficultyOFFSET"),
                   {QStringLiteral("heading:ゲーム設定"), QStringLiteral("text:ServerSettings/DifficultyOffset")}},
        SearchCase{"Nothing", QStringLiteral("no such setting"), {}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(GameSettingsGuardsTest, SearchingBySectionKeepsEveryKeyOfItAndTheTypedText)
{
    open(fixtureText(QStringLiteral("server-crlf.ini")));
    const IniDocument &document = *page().iniConfig();
    ASSERT_TRUE(document.containsSection("SessionSettings"));
    typeInto("SessionSettings", "SessionName", QStringLiteral("Typed"));

    QTest::keyClicks(page().searchField(), QStringLiteral("sessionsettings"));
    QStringList expected;
    const std::vector<std::string> keys = document.keysOf("SessionSettings").value();
    for (const std::string &key : keys)
        expected.append(QStringLiteral("text:SessionSettings/") + QString::fromStdString(key));
    EXPECT_EQ(form().rowNames(), expected);
    EXPECT_EQ(form().textField("SessionSettings", "SessionName")->text(), QStringLiteral("Typed"));

    page().searchField()->clear();
    EXPECT_GT(form().rowNames().size(), expected.size());
}

TEST_F(GameSettingsGuardsTest, TheFormBuildsOnlyTheRowsInView)
{
    QByteArray large = "[Large]\n";
    for (int key = 0; key < 10000; ++key)
        large += "Key" + QByteArray::number(key) + "=" + QByteArray::number(key % 2 ? key : 0) + "\n";
    open(large);
    EXPECT_EQ(form().rowNames().size(), 10000 + 8);
    EXPECT_LT(form().builtRowCount(), 40u);
    QLineEdit *last = form().textField("Large", "Key9999");
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->text(), QStringLiteral("9999"));
    EXPECT_LT(form().builtRowCount(), 40u);
}

} // namespace
