// The game settings form's labels are Japanese in both languages; in English the
// key's own words stand beside them, on the real screen of a real server file.
#include "game_config/form_rows.h"
#include "game_config/game_settings_page.h"
#include "game_config/game_settings_page_form.h"
#include "game_settings_test_support.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>

#include <gtest/gtest.h>

#include <string>

namespace {

struct WordsCase {
    const char *key;
    const char *words;
};

void PrintTo(const WordsCase &given, std::ostream *out) { *out << given.key; }

class KeyWords : public ::testing::TestWithParam<WordsCase> {};

TEST_P(KeyWords, NameTheSettingAsAReaderOfEnglishDoes) { EXPECT_EQ(keyWords(GetParam().key), GetParam().words); }

INSTANTIATE_TEST_SUITE_P(
    Keys, KeyWords,
    ::testing::Values(WordsCase{"MaxPlayers", "Max Players"}, WordsCase{"RCONPort", "RCON Port"},
                      WordsCase{"XPMultiplier", "XP Multiplier"}, WordsCase{"PvPDinoDecay", "PvP Dino Decay"},
                      WordsCase{"DisablePvEGamma", "Disable PvE Gamma"},
                      WordsCase{"PvEAllowStructuresAtSupplyDrops", "PvE Allow Structures At Supply Drops"},
                      WordsCase{"serverPVE", "Server PVE"}, WordsCase{"globalVoiceChat", "Global Voice Chat"},
                      WordsCase{"AllowMultipleAttachedC4", "Allow Multiple Attached C4"},
                      WordsCase{"bAllowFlyerSpeedLeveling", "Allow Flyer Speed Leveling"},
                      WordsCase{"Override_Named_Engram", "Override Named Engram"},
                      WordsCase{"sg.ShadowQuality", "Sg Shadow Quality"}),
    [](const auto &info) {
        std::string name = info.param.key;
        std::erase_if(name, [](char c) { return c == '_' || c == '.'; });
        return name;
    });

const QByteArray kServerFile = "[ServerSettings]\n"
                               "RCONPort=27020\n"
                               "serverPVE=False\n"
                               "NoLabel=1\n"
                               "[/Script/Engine.GameSession]\n"
                               "MaxPlayers=10\n";

struct LabelCase {
    const char *name;
    QLocale::Language language;
    const char *section;
    const char *key;
    const char *label;
};

void PrintTo(const LabelCase &given, std::ostream *out) { *out << given.name; }

class RowLabels : public ::testing::TestWithParam<LabelCase> {
protected:
    void TearDown() override { QLocale::setDefault(m_previous); }

    const QLocale m_previous;
    const ScopedWorkingDirectory m_workingDirectory;
};

// The label of a row as the host reads it: a text row's above its field, a check box's beside it.
QString labelOfRow(GameSettingsForm &form, const std::string &section, const std::string &key)
{
    QWidget *row = nullptr;
    if (QLineEdit *field = form.textField(section, key))
        row = field->parentWidget();
    else if (QCheckBox *box = form.checkBox(section, key))
        row = box->parentWidget();
    const auto *label = row ? row->findChild<QLabel *>(QStringLiteral("label")) : nullptr;
    return label ? label->text() : QStringLiteral("(no row)");
}

TEST_P(RowLabels, AreJapaneseWithTheKeysWordsBesideThemInEnglish)
{
    QLocale::setDefault(QLocale(GetParam().language));
    InstalledTestServer install;
    install.writeSettings(kServerFile);
    const std::unique_ptr<OpenedGameSettings> opened = openGameSettings();
    ASSERT_TRUE(awaitLoadingEnded(*opened->page));
    ASSERT_TRUE(opened->page->isLoaded()) << opened->page->loadFailure().toStdString();

    EXPECT_EQ(labelOfRow(*opened->page->form(), GetParam().section, GetParam().key),
              QString::fromUtf8(GetParam().label));
}

INSTANTIATE_TEST_SUITE_P(
    Languages, RowLabels,
    ::testing::Values(LabelCase{"EnglishText", QLocale::English, "ServerSettings", "RCONPort",
                                "RCONのポート番号  RCON Port"},
                      LabelCase{"EnglishCheckBox", QLocale::English, "ServerSettings", "serverPVE",
                                "PvPを無効にし、PvEを有効にする  Server PVE"},
                      LabelCase{"EnglishAddedLabel", QLocale::English, "/Script/Engine.GameSession", "MaxPlayers",
                                "最大プレイヤー数  Max Players"},
                      LabelCase{"EnglishWithoutLabel", QLocale::English, "ServerSettings", "NoLabel", "NoLabel"},
                      LabelCase{"JapaneseText", QLocale::Japanese, "ServerSettings", "RCONPort", "RCONのポート番号"},
                      LabelCase{"JapaneseCheckBox", QLocale::Japanese, "ServerSettings", "serverPVE",
                                "PvPを無効にし、PvEを有効にする"},
                      LabelCase{"JapaneseAddedLabel", QLocale::Japanese, "/Script/Engine.GameSession", "MaxPlayers",
                                "最大プレイヤー数"}),
    [](const auto &info) { return std::string(info.param.name); });

}  // namespace
