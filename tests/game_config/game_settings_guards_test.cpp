#include "game_config/game_settings_restore_dialog.h"
#include "game_settings_screen_fixture.h"
#include "ui/elided_path_label.h"
#include "ui/guard_banner.h"
#include "ui/title_bar.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QLocale>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QToolButton>

namespace {

const QByteArray &kServerFile = kGuardedServerFile;

class GameSettingsGuardsTest : public GameSettingsScreenTest {};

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
    EXPECT_TRUE(
        dialog->list()->item(0)->text().startsWith(QLocale().toString(QDate::currentDate(), QLocale::ShortFormat)));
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

#ifndef _WIN32
// A full disk is stood in for by a per-process file size limit, which Windows
// lacks; the full-disk test is built for Linux only.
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
#endif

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

// Every way to save asks the same question about text in a number's field.
TEST_F(GameSettingsGuardsTest, SavingFromTheLeaveQuestionAsksAboutTextInANumbersFieldFirst)
{
    open();
    typeInto("ServerSettings", "DifficultyOffset", QStringLiteral("1 hour"));
    m_opened->stack.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&m_opened->stack));
    leaveBy(Leave::BackButton, *m_opened);
    press(prompt("unsavedEditsPrompt"), QStringLiteral("Save"));
    QMessageBox *question = prompt("notNumbersPrompt");
    ASSERT_NE(question, nullptr);
    press(question, QStringLiteral("Cancel"));
    QCoreApplication::processEvents();
    EXPECT_FALSE(hasLeft(Leave::BackButton, *m_opened));
    EXPECT_EQ(m_install->readSettings(), kServerFile);
}

TEST_F(GameSettingsGuardsTest, SaysWhichFileItEditsAndWhenNoServerIsThereToReadIt)
{
    open();
    auto *filePath = page().findChild<ElidedPathLabel *>(QStringLiteral("filePath"));
    ASSERT_TRUE(filePath);
    EXPECT_EQ(filePath->toolTip(), QDir::toNativeSeparators(m_install->settingsFile()));
    EXPECT_TRUE(page().guardArea()->hasWarning(GameSettingsPage::kNoServerWarning));

    // A path wider than the screen is cut in the middle and widens nothing.
    filePath->resize(200, filePath->height());
    EXPECT_TRUE(filePath->text().contains(QStringLiteral("…"))) << filePath->text().toStdString();
    EXPECT_EQ(filePath->minimumSizeHint().width(), 0);

    const QString server = QString::fromStdString(m_install->installDir()) +
                           QStringLiteral("/ShooterGame/Binaries/Win64/ArkAscendedServer.exe");
    ASSERT_TRUE(QDir().mkpath(QFileInfo(server).absolutePath()));
    QFile(server).open(QIODevice::WriteOnly);
    m_opened = openGameSettings();
    ASSERT_TRUE(awaitLoadingEnded(page()));
    EXPECT_FALSE(page().guardArea()->hasWarning(GameSettingsPage::kNoServerWarning));
}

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
                         ::testing::Values(Leave::BackButton, Leave::Escape, Leave::CloseWindow), [](const auto &info) {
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

}  // namespace
