#include "game_config/game_settings_page.h"
#include "game_config/game_settings_page_form.h"
#include "game_settings_test_support.h"
#include "preferences/settings_service.h"
#include "ui/notice.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QInputMethodEvent>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QLineEdit>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QThreadPool>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

const QString kSaved = QStringLiteral("Settings saved.");
const QString kNotSaved = QStringLiteral("The settings could not be saved.");

// The comment, the repeated keys and the missing blanks around "=" make a saved file differ from
// these bytes, so a test can tell an untouched file from a rewritten one.
const QByteArray kServerFile = "[/Script/ShooterGame.ShooterGameUserSettings]\r\n"
                               "LastJoinedSessionPerCategory=\" \"\r\n"
                               "LastJoinedSessionPerCategory=Island\r\n"
                               "; a comment the save drops\r\n"
                               "[ServerSettings]\r\n"
                               "DifficultyOffset=1.0\r\n"
                               "serverPVE=False\r\n"
                               "ConfigOverrideItemMaxQuantity=(ItemClassString=\"A\")\r\n"
                               "ConfigOverrideItemMaxQuantity=(ItemClassString=\"B\")\r\n"
                               "[SessionSettings]\r\n"
                               "SessionName=Mine\r\n"
                               "[/Script/Engine.GameUserSettings]\r\n"
                               "bUseDesiredScreenHeight=False\r\n";

class GameSettingsSaveTest : public ::testing::Test {
protected:
    void open(const QByteArray &serverFile, bool noBattlEye = false)
    {
        m_install = std::make_unique<InstalledTestServer>(noBattlEye);
        m_install->writeSettings(serverFile);
        m_opened = openGameSettings();
        ASSERT_TRUE(awaitLoadingEnded(page()));
        ASSERT_TRUE(page().isLoaded()) << page().loadFailure().toStdString();
    }

    GameSettingsPage &page() const { return *m_opened->page; }
    GameSettingsForm &form() const { return *m_opened->page->form(); }
    QString noticeText() const
    {
        const Notice *notice = page().findChild<Notice *>();
        return notice && notice->isVisible() ? notice->text() : QString();
    }
    static bool storedNoBattlEye()
    {
        return SettingsService(loadedPreferenceStore()).server(firstServerId).noBattlEye();
    }

    const ScopedWorkingDirectory m_workingDirectory;
    std::unique_ptr<InstalledTestServer> m_install;
    std::unique_ptr<OpenedGameSettings> m_opened;
};

TEST_F(GameSettingsSaveTest, SavingARealFileUneditedOnlyNormalisesItTheSameEachTime)
{
    const QByteArray original = fixtureText(QStringLiteral("server-with-mods.ini"));
    ASSERT_FALSE(original.isEmpty());
    open(original);

    // The result is an optional, and an empty one equals neither true nor false, so a save that
    // never reports fails here as well.
    ASSERT_EQ(pressSaveAndWait(page()), true);
    EXPECT_EQ(noticeText(), kSaved);
    const QByteArray saved = m_install->readSettings();
    EXPECT_EQ(saved.toStdString(), withHiddenSectionsLast(IniDocument::parse(original.toStdString())).toText());
    // The expected text above comes from the same parser and would hide values lost in parsing.
    // The fixed count of 9 shows that every repetition of the key survived.
    EXPECT_EQ(IniDocument::parse(saved.toStdString())
                  .valuesOf("/Script/ShooterGame.ShooterGameUserSettings", "LastJoinedSessionPerCategory")
                  ->size(),
              9u);

    // The second save starts from normalised text and must reproduce it byte for byte, otherwise
    // files would drift with each save.
    ASSERT_EQ(pressSaveAndWait(page()), true);
    EXPECT_EQ(m_install->readSettings(), saved);
}

// The game's server writes the file as UTF-16 once a value is not plain ASCII.
TEST_F(GameSettingsSaveTest, AFileTheServerWroteInUtf16IsEditedAndStaysUtf16)
{
    const QString original = QString::fromUtf8("[ServerSettings]\r\nDifficultyOffset=1.0\r\n[SessionSettings]\r\n"
                                               "SessionName=恐竜の島\r\n");
    // WriteBom puts the bytes FF FE in front, the same two bytes the saved file is checked for
    // below.
    const QByteArray originalBytes =
        QStringEncoder(QStringEncoder::Utf16LE, QStringEncoder::Flag::WriteBom).encode(original);
    open(originalBytes);
    QLineEdit *sessionName = form().textField("SessionSettings", "SessionName");
    ASSERT_TRUE(sessionName);
    EXPECT_EQ(sessionName->text(), QString::fromUtf8("恐竜の島"));
    // With the old name selected, the committed text replaces it instead of being inserted beside
    // it.
    sessionName->selectAll();
    // Typed as a Japanese input method does: the whole word committed at once.
    QInputMethodEvent typed;
    typed.setCommitString(QString::fromUtf8("ティラノの島"));
    QCoreApplication::sendEvent(sessionName, &typed);

    ASSERT_EQ(pressSaveAndWait(page()), true);
    const QByteArray saved = m_install->readSettings();
    ASSERT_TRUE(saved.startsWith("\xFF\xFE"));
    // The two byte order mark bytes are cut off, leaving only the text to decode.
    const QString savedText = QStringDecoder(QStringDecoder::Utf16LE).decode(saved.mid(2));
    EXPECT_TRUE(savedText.contains(QString::fromUtf8("SessionName = ティラノの島\r\n"))) << savedText.toStdString();
    // Matches a line feed that follows anything but a carriage return, so one line rewritten with
    // a bare "\n" fails the test.
    EXPECT_FALSE(savedText.contains(QRegularExpression(QStringLiteral("[^\r]\n"))));
    // The backup keeps the file's bytes as they were.
    const QDir backups(QFileInfo(m_install->settingsFile()).absolutePath() + QStringLiteral("/backups"));
    const QStringList kept = backups.entryList(QDir::Files);
    ASSERT_EQ(kept.size(), 1);
    QFile backup(backups.filePath(kept[0]));
    ASSERT_TRUE(backup.open(QIODevice::ReadOnly));
    EXPECT_EQ(backup.readAll(), originalBytes);

    // Opened again, it shows what was saved.
    m_opened = openGameSettings();
    // page() and form() now reach the new screen. sessionName belonged to the earlier one, so the
    // field is looked up again below.
    ASSERT_TRUE(awaitLoadingEnded(page()));
    ASSERT_TRUE(page().isLoaded()) << page().loadFailure().toStdString();
    EXPECT_EQ(form().textField("SessionSettings", "SessionName")->text(), QString::fromUtf8("ティラノの島"));
}

TEST_F(GameSettingsSaveTest, WritesExactlyTheEditsAndTheBattlEyeChoice)
{
    open(kServerFile);
    QTest::mouseClick(form().checkBox("ServerSettings", "serverPVE"), Qt::LeftButton);
    QLineEdit *sessionName = form().textField("SessionSettings", "SessionName");
    sessionName->selectAll();
    // The outer blanks are deliberate: they must reach the file, although parsing trims blanks
    // around a value. That is why raw text is compared at the end, not parsed documents.
    QTest::keyClicks(sessionName, QStringLiteral(" My Ark "));
    QTest::mouseClick(form().battlEyeCheckBox(), Qt::LeftButton);
    // Ticking the box alone stores nothing; the choice reaches the preferences with the save.
    EXPECT_FALSE(storedNoBattlEye());

    ASSERT_EQ(pressSaveAndWait(page()), true);
    EXPECT_EQ(noticeText(), kSaved);
    EXPECT_TRUE(storedNoBattlEye());
    IniDocument expected = withHiddenSectionsLast(IniDocument::parse(kServerFile.toStdString()));
    // setValue replaces in place, so the expected text keeps its key order and differs from the
    // normalised original in these two values only.
    expected.setValue("ServerSettings", "serverPVE", "True");
    expected.setValue("SessionSettings", "SessionName", " My Ark ");
    EXPECT_EQ(m_install->readSettings().toStdString(), expected.toText());
}

// One server file with the outcome of saving it. The name becomes the suffix of the test's name,
// so it must be unique and made of letters and digits.
struct LabelCase {
    const char *name;
    QByteArray serverFile;
    bool saved;
    // The saved document's text, or the file as it was when the save fails.
    QByteArray expectedFile;
};

class GameSettingsLabelSave : public GameSettingsSaveTest, public ::testing::WithParamInterface<LabelCase> {};

TEST_P(GameSettingsLabelSave, WritesLabelledValuesUnderTheirNamesOrFailsWithoutWriting)
{
    open(GetParam().serverFile);
    QTest::mouseClick(form().battlEyeCheckBox(), Qt::LeftButton);

    ASSERT_EQ(pressSaveAndWait(page()), GetParam().saved);
    EXPECT_EQ(noticeText(), GetParam().saved ? kSaved : kNotSaved);
    // The box was ticked from false, so true means the save got as far as storing it. A label that
    // cannot be resolved stops the save before that, unlike the failed file write tested further
    // down.
    EXPECT_EQ(storedNoBattlEye(), GetParam().saved);
    EXPECT_EQ(m_install->readSettings(), GetParam().expectedFile);
}

// A labelled value is copied to its real name and the labelled line stays: 難易度レベル=3 adds
// DifficultyOffset = 3. With both sections present, the labelled XPMultiplier 2 replaces the 1 in
// ServerSettings. Without ServerSettings there is nowhere to copy to, so the save fails and even
// the spacing stays as it was. The leading newline belongs to saved text that has no keys before
// its first section.
INSTANTIATE_TEST_SUITE_P(
    Labels, GameSettingsLabelSave,
    ::testing::Values(LabelCase{"KeyLabel", "[ServerSettings]\n難易度レベル=3\n", true,
                                "\n[ServerSettings]\n難易度レベル = 3\nDifficultyOffset = 3\n"},
                      LabelCase{"SectionLabelWithItsSection",
                                "[ServerSettings]\nXPMultiplier=1\n[サーバー設定]\nXPMultiplier=2\n", true,
                                "\n[ServerSettings]\nXPMultiplier = 2\n[サーバー設定]\nXPMultiplier = 2\n"},
                      LabelCase{"SectionLabelWithoutItsSection", "[サーバー設定]\nXPMultiplier=2\n", false,
                                "[サーバー設定]\nXPMultiplier=2\n"}),
    [](const auto &info) { return std::string(info.param.name); });

#ifndef _WIN32
// A full disk is stood in for by a per-process file size limit, which Windows
// lacks; the full-disk tests are built for Linux only.
TEST_F(GameSettingsSaveTest, AFileThatCannotBeWrittenStaysAsItWasAndTheChoiceIsStoredAllTheSame)
{
    open(kServerFile);
    QTest::mouseClick(form().battlEyeCheckBox(), Qt::LeftButton);

    // Declared outside the block so that the result is checked after the limit is lifted and later
    // file writes are unaffected.
    std::optional<bool> saved;
    {
        // Less than the text, which itself fits in one write buffer.
        const FileSizeLimit limit(128);
        saved = pressSaveAndWait(page());
    }
    ASSERT_EQ(saved, false);
    EXPECT_EQ(noticeText(), kNotSaved);
    EXPECT_TRUE(storedNoBattlEye());
    EXPECT_EQ(m_install->readSettings(), kServerFile);
    // Hidden files are listed too, so a temporary file left behind by the failed write would show
    // up. Directories are not counted.
    EXPECT_EQ(QDir(m_install->configFolder()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("GameUserSettings.ini")});
}
#endif

TEST_F(GameSettingsSaveTest, APressWhileASaveWritesQueuesBehindItAndTheLastEditLands)
{
    open(kServerFile);
    // Attached before the first click, so that neither of the two outcomes can be missed.
    QSignalSpy finished(&page(), &GameSettingsPage::saveFinished);
    QTest::mouseClick(page().saveButton(), Qt::LeftButton);
    QLineEdit *sessionName = form().textField("SessionSettings", "SessionName");
    sessionName->selectAll();
    QTest::keyClicks(sessionName, QStringLiteral("Second"));
    QTest::mouseClick(page().saveButton(), Qt::LeftButton);

    // Runs the event loop until both saves have reported, for at most ten seconds.
    ASSERT_TRUE(QTest::qWaitFor([&] { return finished.size() == 2; }, 10000));
    EXPECT_TRUE(finished.at(0).at(0).toBool());
    EXPECT_TRUE(finished.at(1).at(0).toBool());
    // Disk equals the page's document, and the document holds "Second"; together they prove that
    // the later edit was not overwritten by the earlier save.
    EXPECT_EQ(m_install->readSettings().toStdString(), page().iniConfig()->toText());
    EXPECT_EQ(page().iniConfig()->valueOf("SessionSettings", "SessionName"), "Second");
}

TEST_F(GameSettingsSaveTest, ClosingTheScreenWhileItSavesShowsNoNotice)
{
    open(kServerFile);
    // Becomes null when the page is deleted, which lets the test prove that the page is really
    // gone.
    QPointer<GameSettingsPage> closing = &page();
    QSignalSpy finished(closing.data(), &GameSettingsPage::saveFinished);
    QTest::mouseClick(page().saveButton(), Qt::LeftButton);
    // Gone before the event loop can deliver the write's outcome.
    m_opened->stack.pop();
    // Delivers only the pending deletions. Processing all events here could hand the save's
    // outcome to a page that still exists.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(closing.isNull());

    // The pool's work has to finish before events are processed, so that an outcome posted late
    // still gets its chance to cause a notice.
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::processEvents();
    EXPECT_EQ(finished.size(), 0);
    EXPECT_EQ(m_opened->stack.top(), m_opened->home);
    EXPECT_EQ(m_opened->stack.findChildren<Notice *>().size(), 0);
    // The write itself, once started, completes or not as a whole.
    const QByteArray file = m_install->readSettings();
    // How far the write got depends on timing, so the old bytes and the complete new text are both
    // accepted, but nothing in between.
    EXPECT_TRUE(file == kServerFile ||
                file.toStdString() == withHiddenSectionsLast(IniDocument::parse(kServerFile.toStdString())).toText());
}

}  // namespace
