#include "game_settings_screen_fixture.h"
#include "ui/guard_banner.h"
#include "ui/title_bar.h"

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QToolButton>

namespace {

class GameSettingsFormRowsTest : public GameSettingsScreenTest {
protected:
    bool noMatchingSettingsShown() const
    {
        const auto *label = page().findChild<QLabel *>(QStringLiteral("noMatchingSettings"));
        return label && label->isVisibleTo(&page());
    }
};

TEST_F(GameSettingsFormRowsTest, ANumberTurnedToTextIsMarkedAndSavingItAsksOnce)
{
    open("[ServerSettings]\nDifficultyOffset=1.0\nMessage=hello\n");
    typeInto("ServerSettings", "DifficultyOffset", QStringLiteral("1.0x"));
    typeInto("ServerSettings", "Message", QStringLiteral("12abc"));
    EXPECT_EQ(form().problemShown("ServerSettings", "DifficultyOffset"), QStringLiteral("Not a number"));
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

TEST_F(GameSettingsFormRowsTest, AValueThatTakesANumberIsMarkedWhenTheFileAlreadyHoldsText)
{
    // Saved earlier with text in a field whose number the game reads.
    open("[ServerSettings]\nKickIdlePlayersPeriod=1時間\nServerPassword=1時間\n");
    EXPECT_EQ(form().problemShown("ServerSettings", "KickIdlePlayersPeriod"), QStringLiteral("Not a number"));
    EXPECT_EQ(form().problemShown("ServerSettings", "ServerPassword"), QString());

    QTest::mouseClick(page().saveButton(), Qt::LeftButton);
    QMessageBox *question = prompt("notNumbersPrompt");
    ASSERT_NE(question, nullptr);
    EXPECT_TRUE(question->text().startsWith(QStringLiteral("One field that takes a number holds text")));
    press(question, QStringLiteral("Cancel"));
}

TEST_F(GameSettingsFormRowsTest, ARepeatedKeyShowsEachValueInItsOwnFieldAndKeepsTheirOrder)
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

class GameSettingsSearch : public GameSettingsFormRowsTest, public ::testing::WithParamInterface<SearchCase> {};

TEST_P(GameSettingsSearch, FiltersTheRowsOfARealFileByLabelKeyOrSection)
{
    open(fixtureText(QStringLiteral("server-minimal.ini")));
    // Typed as an input method would: key clicks cannot carry Japanese text.
    page().searchField()->insert(GetParam().text);
    EXPECT_EQ(form().rowNames(), GetParam().rows);
    EXPECT_EQ(noMatchingSettingsShown(), GetParam().rows.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Texts, GameSettingsSearch,
                         ::testing::Values(SearchCase{"JapaneseLabel",
                                                      QStringLiteral("難易度"),
                                                      {QStringLiteral("heading:ゲーム設定"),
                                                       QStringLiteral("text:ServerSettings/DifficultyOffset")}},
                                           SearchCase{"KeyInAnotherLetterCase",
                                                      QStringLiteral("difficultyOFFSET"),
                                                      {QStringLiteral("heading:ゲーム設定"),
                                                       QStringLiteral("text:ServerSettings/DifficultyOffset")}},
                                           SearchCase{"Nothing", QStringLiteral("no such setting"), {}}),
                         [](const auto &info) { return std::string(info.param.name); });

class GameSettingsCommonKeysSearch : public GameSettingsFormRowsTest,
                                     public ::testing::WithParamInterface<SearchCase> {};

// The keys hosts change most are found by their Japanese label, and by their
// words in English as well as by the key itself.
TEST_P(GameSettingsCommonKeysSearch, FindsTheRowByItsLabelInEitherLanguage)
{
    open("[ServerSettings]\nRCONEnabled=True\nServerAdminPassword=secret\n"
         "[SessionSettings]\nSessionName=Mine\nPort=7777\n"
         "[/Script/Engine.GameSession]\nMaxPlayers=10\n");
    page().searchField()->insert(GetParam().text);
    EXPECT_EQ(form().rowNames(), GetParam().rows);
    EXPECT_EQ(noMatchingSettingsShown(), GetParam().rows.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Texts, GameSettingsCommonKeysSearch,
    ::testing::Values(
        SearchCase{
            "SessionNameByLabel", QStringLiteral("セッション名"), {QStringLiteral("text:SessionSettings/SessionName")}},
        SearchCase{"MaxPlayersByLabel",
                   QStringLiteral("最大プレイヤー数"),
                   {QStringLiteral("text:/Script/Engine.GameSession/MaxPlayers")}},
        SearchCase{"PortByLabel", QStringLiteral("ゲームのポート"), {QStringLiteral("text:SessionSettings/Port")}},
        SearchCase{"RconByWords", QStringLiteral("rcon enabled"), {QStringLiteral("check:ServerSettings/RCONEnabled")}},
        SearchCase{"AdminPasswordByWords",
                   QStringLiteral("Admin Password"),
                   {QStringLiteral("text:ServerSettings/ServerAdminPassword")}},
        SearchCase{"MaxPlayersByWords",
                   QStringLiteral("max players"),
                   {QStringLiteral("text:/Script/Engine.GameSession/MaxPlayers")}},
        SearchCase{"Nothing", QStringLiteral("一致しない設定"), {}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(GameSettingsFormRowsTest, SearchingBySectionKeepsEveryKeyOfItAndTheTypedText)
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

TEST_F(GameSettingsFormRowsTest, TheFormBuildsOnlyTheRowsInView)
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

}  // namespace
