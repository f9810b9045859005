/*
 * Checks the warning that the game settings page shows for keys that belong in Game.ini, and the
 * button that moves them there. Both tests open the same settings text. The first presses the
 * button with nothing edited and compares both files byte for byte; the second presses it over an
 * unsaved edit and expects both files to be left alone.
 */
#include "game_settings_screen_fixture.h"

#include "game_config/game_ini_keys_guard.h"
#include "ui/guard_banner.h"

#include <QPushButton>
#include <QSignalSpy>

namespace {

using GameIniKeysInGameSettings = GameSettingsScreenTest;

// Only MatingIntervalMultiplier and PerLevelStatsMultiplier_Player[7] are to move; the other three
// keys must stay where they are.
const QByteArray kSettingsWithGameIniKeys = "[ServerSettings]\r\n"
                                            "DifficultyOffset=1.0\r\n"
                                            "MatingIntervalMultiplier=0.5\r\n"
                                            "XPMultiplier=2.0\r\n"
                                            "PerLevelStatsMultiplier_Player[7]=4.0\r\n"
                                            "[SessionSettings]\r\n"
                                            "SessionName=Mine\r\n";

TEST_F(GameIniKeysInGameSettings, ArePointedOutAndMovedToANewGameIniWithTheGamesHeader)
{
    open(kSettingsWithGameIniKeys);
    const QString id = QString::fromLatin1(kGameIniKeysWarning);
    ASSERT_TRUE(page().guardArea()->hasWarning(id));
    const QString warning = page().guardArea()->warningText(id);
    EXPECT_TRUE(warning.contains(QStringLiteral("MatingIntervalMultiplier, PerLevelStatsMultiplier_Player[7]")))
        << warning.toStdString();
    // Read from both files, it is in neither's wrong place.
    EXPECT_FALSE(warning.contains(QStringLiteral("XPMultiplier")));

    // The move is complete only when the page has reloaded, so the files are read after this
    // signal.
    QSignalSpy reloaded(&page(), &GameSettingsPage::reloaded);
    QPushButton *move = page().guardArea()->actionButton(id, QStringLiteral("Move to Game.ini"));
    ASSERT_NE(move, nullptr);
    move->click();
    ASSERT_TRUE(reloaded.wait(10000));
    // The remaining lines keep their order and their CRLF ends.
    EXPECT_EQ(m_install->readSettings(), QByteArray("[ServerSettings]\r\nDifficultyOffset=1.0\r\nXPMultiplier=2.0\r\n"
                                                    "[SessionSettings]\r\nSessionName=Mine\r\n"));
    QFile gameIni(m_install->configFolder() + QStringLiteral("/Game.ini"));
    ASSERT_TRUE(gameIni.open(QIODevice::ReadOnly));
    EXPECT_EQ(gameIni.readAll(), QByteArray("[/script/shootergame.shootergamemode]\r\nMatingIntervalMultiplier=0.5\r\n"
                                            "PerLevelStatsMultiplier_Player[7]=4.0\r\n"));
    EXPECT_FALSE(page().guardArea()->hasWarning(id));
    // One backup is made, holding the settings as they were before the move.
    EXPECT_EQ(backupTexts(), QStringList{QString::fromUtf8(kSettingsWithGameIniKeys)});
}

TEST_F(GameIniKeysInGameSettings, AreNotMovedOverEditsNotSavedYet)
{
    open(kSettingsWithGameIniKeys);
    // The 3 exists only on the page; the file still says 1.0.
    typeInto("ServerSettings", "DifficultyOffset", QStringLiteral("3"));
    QPushButton *move =
        page().guardArea()->actionButton(QString::fromLatin1(kGameIniKeysWarning), QStringLiteral("Move to Game.ini"));
    ASSERT_NE(move, nullptr);
    move->click();
    EXPECT_EQ(m_install->readSettings(), kSettingsWithGameIniKeys);
    EXPECT_FALSE(QFile::exists(m_install->configFolder() + QStringLiteral("/Game.ini")));
    // The refusal has a warning of its own, whose id is the first one's with "Unsaved" appended.
    EXPECT_TRUE(page().guardArea()->hasWarning(QString::fromLatin1(kGameIniKeysWarning) + QStringLiteral("Unsaved")));
}

}  // namespace
