/*
 * Drives the game rules page through its own widgets and checks what ends up in Game.ini. A
 * typical test opens the page on a fixture's text, edits through the form, saves and compares the
 * file byte for byte with the same text after replaced() has made the one expected change, so that
 * any other difference fails. The later tests cover searching, rules written as records, backups,
 * files changed on disk, leaving with unsaved edits, and moving keys to the other settings file.
 */
#include "game_rules_screen_fixture.h"

#include "game_config/game_settings_restore_dialog.h"
#include "ini_file/settings_backups.h"
#include "support/eventually.h"
#include "ui/guard_banner.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QToolButton>

namespace {

// Gives the text in the machine's byte order and without a byte order mark, so it can be searched
// for in the middle of a file. QString counts 16-bit units, hence the doubling: the 29 characters
// of "CropGrowthSpeedMultiplier=2.0" make 58 bytes.
QByteArray utf16(const char *text)
{
    const QString string = QString::fromUtf8(text);
    return QByteArray(reinterpret_cast<const char *>(string.utf16()), string.size() * 2);
}

// QByteArray::replace() changes every occurrence, so the text must occur exactly once for the
// expected file to differ in one place. An empty replacement removes the text. The check is an
// EXPECT because ASSERT cannot be used in a function that returns a value.
QByteArray replaced(QByteArray bytes, const QByteArray &before, const QByteArray &after)
{
    EXPECT_EQ(bytes.count(before), 1) << before.toStdString();
    return bytes.replace(before, after);
}

using GameRulesRoundTrip = GameRulesScreenTest;

TEST_F(GameRulesRoundTrip, SavingWithoutEditsKeepsEveryByte)
{
    for (const char *name : {"pve_breeding.ini", "japanese_utf16.ini"}) {
        open(gameIniFixture(name));
        ASSERT_EQ(pressSave(), true) << name;
        EXPECT_EQ(readGameIni(), gameIniFixture(name)) << name;
    }
}

TEST_F(GameRulesRoundTrip, AnEditedMultiplierChangesOnlyItsOwnValueInUtf8)
{
    open(gameIniFixture("pve_breeding.ini"));
    typeInto(form().valueField(QStringLiteral("BabyMatureSpeedMultiplier")), QStringLiteral("20"));
    ASSERT_EQ(pressSave(), true);
    // The spaces around the equals sign belong to the file and have to survive: only 12.5 becomes
    // 20.
    EXPECT_EQ(readGameIni(), replaced(gameIniFixture("pve_breeding.ini"), "BabyMatureSpeedMultiplier = 12.5\r\n",
                                      "BabyMatureSpeedMultiplier = 20\r\n"));
}

TEST_F(GameRulesRoundTrip, AnEditedMultiplierChangesOnlyItsOwnValueInUtf16)
{
    open(gameIniFixture("japanese_utf16.ini"));
    typeInto(form().valueField(QStringLiteral("CropGrowthSpeedMultiplier")), QStringLiteral("3.5"));
    ASSERT_EQ(pressSave(), true);
    // Both the search text and its replacement are converted, since each character takes two bytes
    // in this file and plain text would not be found.
    EXPECT_EQ(readGameIni(), replaced(gameIniFixture("japanese_utf16.ini"), utf16("CropGrowthSpeedMultiplier=2.0"),
                                      utf16("CropGrowthSpeedMultiplier=3.5")));
}

TEST_F(GameRulesRoundTrip, ANewKeyGoesAfterTheSectionsLastEntryAndAClearedOneGoes)
{
    open(gameIniFixture("pve_breeding.ini"));
    typeInto(form().valueField(QStringLiteral("DinoTurretDamageMultiplier")), QStringLiteral("0.5"));
    QLineEdit *tribe = form().valueField(QStringLiteral("MaxNumberOfPlayersInTribe"));
    ASSERT_NE(tribe, nullptr);
    // A key press sends textEdited(), as a user's typing does; setText() would not.
    tribe->selectAll();
    QTest::keyClick(tribe, Qt::Key_Delete);
    ASSERT_EQ(pressSave(), true);
    // Clearing the field takes out the whole line rather than leaving the key with an empty value.
    QByteArray expected = replaced(gameIniFixture("pve_breeding.ini"), "MaxNumberOfPlayersInTribe=8\r\n", "");
    // ShowMapPlayerLocation is the section's last entry, so a key that was not in the file goes
    // right after it.
    expected = replaced(expected, "ShowMapPlayerLocation=True\r\n",
                        "ShowMapPlayerLocation=True\r\nDinoTurretDamageMultiplier=0.5\r\n");
    EXPECT_EQ(readGameIni(), expected);
}

TEST_F(GameRulesRoundTrip, ATrueFalseKeyIsChosenAndTheGamesDefaultRemovesIt)
{
    open(gameIniFixture("pve_breeding.ini"));
    QComboBox *respecs = form().valueChoice(QStringLiteral("bAllowUnlimitedRespecs"));
    ASSERT_NE(respecs, nullptr);
    // Entry 1 stands for True, which the file has; entry 0 is the game's default and means that
    // the key is not written.
    EXPECT_EQ(respecs->currentIndex(), 1);
    respecs->setCurrentIndex(0);
    // QComboBox sends activated() only for a user's choice, not for setCurrentIndex(), so the test
    // sends it itself.
    emit respecs->activated(0);
    QComboBox *timer = form().valueChoice(QStringLiteral("bAutoPvETimer"));
    ASSERT_NE(timer, nullptr);
    // The file does not have this key, so the default is chosen, and its text tells which value
    // that is.
    EXPECT_EQ(timer->currentIndex(), 0);
    EXPECT_TRUE(timer->itemText(0).contains(QStringLiteral("False")));
    timer->setCurrentIndex(1);
    emit timer->activated(1);
    ASSERT_EQ(pressSave(), true);
    QByteArray expected = replaced(gameIniFixture("pve_breeding.ini"), "bAllowUnlimitedRespecs=True\r\n", "");
    expected =
        replaced(expected, "ShowMapPlayerLocation=True\r\n", "ShowMapPlayerLocation=True\r\nbAutoPvETimer=True\r\n");
    EXPECT_EQ(readGameIni(), expected);
}

TEST_F(GameRulesRoundTrip, AMissingFileIsCreatedOnlyByTheFirstSaveWithTheGamesHeader)
{
    open(std::nullopt);
    EXPECT_FALSE(QFile::exists(gameIniPath()));
    typeInto(form().valueField(QStringLiteral("EggHatchSpeedMultiplier")), QStringLiteral("4"));
    // Neither opening the page nor typing may create the file.
    EXPECT_FALSE(QFile::exists(gameIniPath()));
    ASSERT_EQ(pressSave(), true);
    // With no file to take line ends from, the new one gets plain LF, and the section header comes
    // before the key.
    EXPECT_EQ(readGameIni(), QByteArray("[/script/shootergame.shootergamemode]\nEggHatchSpeedMultiplier=4\n"));
}

using GameRulesTables = GameRulesScreenTest;

TEST_F(GameRulesTables, ShowStatsByNameAndWriteTheirIndexedKeys)
{
    open(gameIniFixture("pve_breeding.ini"));
    QLineEdit *weight = form().valueField(QStringLiteral("PerLevelStatsMultiplier_Player[7]"));
    ASSERT_NE(weight, nullptr);
    // The value is shown as the file spells it, "5.0" and not "5".
    EXPECT_EQ(weight->text(), QStringLiteral("5.0"));
    // The field's label names the stat, not its number.
    bool labelled = false;
    // A label is tied to its field as its buddy, so the right one can be found without knowing the
    // layout.
    for (QLabel *label : form().findChildren<QLabel *>()) {
        if (label->buddy() == weight)
            labelled = label->text() == QStringLiteral("Weight");
    }
    EXPECT_TRUE(labelled);
    EXPECT_EQ(form().valueField(QStringLiteral("PerLevelStatsMultiplier_DinoTamed[8]"))->text(),
              QStringLiteral("0.17"));
    // A key the file lacks leaves its field empty; the default shows only as placeholder text and
    // is not taken for a value.
    EXPECT_EQ(form().valueField(QStringLiteral("PerLevelStatsMultiplier_DinoWild[0]"))->placeholderText(),
              QStringLiteral("1.0 (default)"));

    // One key is new and the other is in the file already: [11] is added after the section's last
    // entry, while [7] changes in its place.
    typeInto(form().valueField(QStringLiteral("PerLevelStatsMultiplier_Player[11]")), QStringLiteral("3"));
    typeInto(weight, QStringLiteral("10"));
    ASSERT_EQ(pressSave(), true);
    QByteArray expected = replaced(gameIniFixture("pve_breeding.ini"), "PerLevelStatsMultiplier_Player[7]=5.0\r\n",
                                   "PerLevelStatsMultiplier_Player[7]=10\r\n");
    expected = replaced(expected, "ShowMapPlayerLocation=True\r\n",
                        "ShowMapPlayerLocation=True\r\nPerLevelStatsMultiplier_Player[11]=3\r\n");
    EXPECT_EQ(readGameIni(), expected);
}

TEST_F(GameRulesTables, SpeakJapaneseWhenTheApplicationDoes)
{
    // A default-constructed QLocale is a copy of the current default, kept here to be put back.
    const QLocale previous;
    // Set before the page is opened, so that its labels are made under the Japanese locale.
    QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));
    open(gameIniFixture("pve_breeding.ini"));
    QLineEdit *weight = form().valueField(QStringLiteral("PerLevelStatsMultiplier_Player[7]"));
    QLineEdit *eggs = form().valueField(QStringLiteral("EggHatchSpeedMultiplier"));
    QStringList labels;
    for (QLabel *label : form().findChildren<QLabel *>()) {
        if (label->buddy() == weight || label->buddy() == eggs)
            labels.append(label->text());
    }
    // The default locale is shared by the whole process, so it is put back as soon as the labels
    // are read, for the sake of later tests.
    QLocale::setDefault(previous);
    // The order is that in which findChildren() meets the labels, with the egg rule before the
    // stat, not the order of the condition above.
    EXPECT_EQ(labels, (QStringList{QStringLiteral("卵の孵化速度の倍率"), QStringLiteral("重量")}));
}

TEST_F(GameRulesTables, ASearchFindsAStatByItsNameAndARuleByTheWordsOfItsKey)
{
    open(gameIniFixture("pve_breeding.ini"));
    page().searchField()->setText(QStringLiteral("fortitude"));
    // The key holds only the number 10, so this match has to come from the stat's name.
    EXPECT_NE(form().valueField(QStringLiteral("PerLevelStatsMultiplier_Player[10]")), nullptr);
    // The lookup gives null for a field that the search leaves out, so null here means filtered
    // away.
    EXPECT_EQ(form().valueField(QStringLiteral("PerLevelStatsMultiplier_Player[0]")), nullptr);
    EXPECT_EQ(form().valueField(QStringLiteral("XPMultiplier")), nullptr);
    page().searchField()->setText(QStringLiteral("egg hatch"));
    // The key has no space in it, so it has to be matched word by word.
    EXPECT_NE(form().valueField(QStringLiteral("EggHatchSpeedMultiplier")), nullptr);
    EXPECT_EQ(form().valueField(QStringLiteral("BabyMatureSpeedMultiplier")), nullptr);
    page().searchField()->setText(QStringLiteral("スタック"));
    // The Japanese word finds a rule made of records; its add button shows that its part of the
    // form is there.
    EXPECT_NE(form().addButton(QStringLiteral("ConfigOverrideItemMaxQuantity")), nullptr);
    page().searchField()->setText(QStringLiteral("nothing like this"));
    // isVisibleTo() asks whether the label is hidden within the page, whatever the state of the
    // window around it.
    EXPECT_TRUE(page().findChild<QLabel *>(QStringLiteral("noMatchingRules"))->isVisibleTo(&page()));
}

using GameRulesRecords = GameRulesScreenTest;

// This key is repeated, one line for each item. The tests address a record by its position among
// those lines and then by field: 0 is the item class, 1 the quantity, 2 the check box for
// bIgnoreMultiplier.
const QString kStacks = QStringLiteral("ConfigOverrideItemMaxQuantity");

TEST_F(GameRulesRecords, ShowEachLineAsFieldsAndAMalformedOneAsMarkedText)
{
    open(gameIniFixture("pve_breeding.ini"));
    EXPECT_EQ(form().recordField(kStacks, 0, 0)->text(), QStringLiteral("PrimalItemResource_Stone_C"));
    EXPECT_EQ(form().recordField(kStacks, 0, 1)->text(), QStringLiteral("1000"));
    EXPECT_TRUE(form().recordCheckBox(kStacks, 0, 2)->isChecked());
    EXPECT_EQ(form().recordField(kStacks, 1, 0)->text(), QStringLiteral("PrimalItemResource_Wood_C"));
    // The thatch line misses its last parenthesis.
    EXPECT_EQ(form().recordField(kStacks, 2, 0), nullptr);
    ASSERT_NE(form().malformedMark(kStacks, 2), nullptr);
    // The text opens two parentheses and closes one. It is shown exactly as it stands, so nothing
    // the user wrote is lost.
    EXPECT_EQ(form().recordText(kStacks, 2)->text(),
              QStringLiteral("(ItemClassString=\"PrimalItemResource_Thatch_C\",Quantity=(MaxItemQuantity=2000,"
                             "bIgnoreMultiplier=false)"));
    // The malformed line keeps its number, 2, so the line after it is still 3.
    EXPECT_EQ(form().recordField(kStacks, 3, 0)->text(), QStringLiteral("PrimalItemConsumable_RawPrimeMeat_C"));
    // Another key has its own field layout: here field 0 is a number and field 1 a check box.
    EXPECT_EQ(form().recordField(QStringLiteral("OverrideEngramEntries"), 1, 0)->text(), QStringLiteral("1"));
    EXPECT_TRUE(form().recordCheckBox(QStringLiteral("OverrideEngramEntries"), 1, 1)->isChecked());
}

TEST_F(GameRulesRecords, AnEditChangesOnlyItsFieldInItsLine)
{
    open(gameIniFixture("pve_breeding.ini"));
    typeInto(form().recordField(kStacks, 1, 1), QStringLiteral("2500"));
    form().recordCheckBox(kStacks, 3, 2)->setChecked(false);
    ASSERT_EQ(pressSave(), true);
    // The second line has a space after the comma, which must be kept. It also sets this text
    // apart from the first line, which has the same quantity without the space.
    QByteArray expected = replaced(gameIniFixture("pve_breeding.ini"), "MaxItemQuantity=1000, bIgnoreMultiplier=true",
                                   "MaxItemQuantity=2500, bIgnoreMultiplier=true");
    expected =
        replaced(expected, "MaxItemQuantity=40,bIgnoreMultiplier=true", "MaxItemQuantity=40,bIgnoreMultiplier=false");
    EXPECT_EQ(readGameIni(), expected);
}

TEST_F(GameRulesRecords, AreAddedAfterTheLastAndRemovedKeepingTheOthersOrder)
{
    open(gameIniFixture("pve_breeding.ini"));
    QTest::mouseClick(form().removeButton(kStacks, 0), Qt::LeftButton);
    QTest::mouseClick(form().addButton(kStacks), Qt::LeftButton);
    ASSERT_NE(form().recordField(kStacks, 3, 0), nullptr);
    typeInto(form().recordField(kStacks, 3, 0), QStringLiteral("PrimalItemResource_Metal_C"));
    typeInto(form().recordField(kStacks, 3, 1), QStringLiteral("500"));
    form().recordCheckBox(kStacks, 3, 2)->setChecked(true);
    ASSERT_EQ(pressSave(), true);
    QByteArray expected =
        replaced(gameIniFixture("pve_breeding.ini"),
                 "ConfigOverrideItemMaxQuantity=(ItemClassString=\"PrimalItemResource_Stone_C\",Quantity=("
                 "MaxItemQuantity=1000,bIgnoreMultiplier=true))\r\n",
                 "");
    const QByteArray meat = "ConfigOverrideItemMaxQuantity=(ItemClassString=\"PrimalItemConsumable_RawPrimeMeat_C\","
                            "Quantity=(MaxItemQuantity=40,bIgnoreMultiplier=true))\r\n";
    // The new line follows the last line of its own key, not the end of the section as a new
    // single value does.
    expected = replaced(expected, meat,
                        meat + "ConfigOverrideItemMaxQuantity=(ItemClassString=\"PrimalItemResource_Metal_C\","
                               "Quantity=(MaxItemQuantity=500,bIgnoreMultiplier=true))\r\n");
    EXPECT_EQ(readGameIni(), expected);
}

using GameRulesGuards = GameRulesScreenTest;

TEST_F(GameRulesGuards, ASaveKeepsTheReplacedFileAsABackupThatRestoreBringsBack)
{
    open(gameIniFixture("pve_breeding.ini"));
    typeInto(form().valueField(QStringLiteral("XPMultiplier")), QStringLiteral("9"));
    ASSERT_EQ(pressSave(), true);
    const QList<SettingsBackups::Backup> backups = SettingsBackups::list(gameIniPath());
    // The first save makes exactly one backup, and it holds the file from before that save.
    ASSERT_EQ(backups.size(), 1);
    QFile backup(backups.front().path);
    ASSERT_TRUE(backup.open(QIODevice::ReadOnly));
    EXPECT_EQ(backup.readAll(), gameIniFixture("pve_breeding.ini"));
    // The other file's backups are its own.
    EXPECT_TRUE(SettingsBackups::list(m_install->settingsFile()).isEmpty());

    // Restoring goes through the page's own dialog, which must list that same single backup.
    QTest::mouseClick(page().restoreButton(), Qt::LeftButton);
    auto *dialog = page().findChild<GameSettingsRestoreDialog *>();
    ASSERT_NE(dialog, nullptr);
    ASSERT_EQ(dialog->list()->count(), 1);
    QSignalSpy reloaded(&page(), &GameRulesPage::reloaded);
    dialog->restoreButton()->click();
    ASSERT_TRUE(reloaded.wait(10000));
    EXPECT_EQ(readGameIni(), gameIniFixture("pve_breeding.ini"));
    // The fixture has no XPMultiplier, so the field goes from 9 back to empty.
    EXPECT_EQ(form().valueField(QStringLiteral("XPMultiplier"))->text(), QString());
    EXPECT_FALSE(page().hasUnsavedEdits());
}

TEST_F(GameRulesGuards, AFileChangedOnDiskIsNotOverwrittenWithoutAsking)
{
    open(gameIniFixture("pve_breeding.ini"));
    typeInto(form().valueField(QStringLiteral("XPMultiplier")), QStringLiteral("9"));
    const QByteArray changed = "[/script/shootergame.shootergamemode]\r\nXPMultiplier=4\r\n";
    // Written behind the page's back, after it has read the file and while an edit is waiting.
    writeGameIni(changed);
    EXPECT_EQ(pressSave(), false);
    // The refused save must leave the other program's text as it is.
    EXPECT_EQ(readGameIni(), changed);
    ASSERT_TRUE(page().guardArea()->hasWarning(GameRulesPage::kChangedOnDiskWarning));

    // Overwriting saves a second time, so its result is awaited with a spy of its own.
    QSignalSpy saved(&page(), &GameRulesPage::saveFinished);
    page().guardArea()->actionButton(GameRulesPage::kChangedOnDiskWarning, QStringLiteral("Overwrite"))->click();
    ASSERT_TRUE(saved.wait(10000));
    EXPECT_TRUE(saved.front().at(0).toBool());
    EXPECT_TRUE(readGameIni().contains("XPMultiplier=9"));
    // The text written to disk had no such key, so this line shows that the page's whole document
    // was saved, not just the edit put into the changed file.
    EXPECT_TRUE(readGameIni().contains("EggHatchSpeedMultiplier=10.0"));
}

TEST_F(GameRulesGuards, ReloadDropsTheEditsForTheFileOnDisk)
{
    open(gameIniFixture("pve_breeding.ini"));
    typeInto(form().valueField(QStringLiteral("XPMultiplier")), QStringLiteral("9"));
    writeGameIni("[/script/shootergame.shootergamemode]\r\nXPMultiplier=4\r\n");
    EXPECT_EQ(pressSave(), false);
    QSignalSpy reloaded(&page(), &GameRulesPage::reloaded);
    page().guardArea()->actionButton(GameRulesPage::kChangedOnDiskWarning, QStringLiteral("Reload"))->click();
    ASSERT_TRUE(reloaded.wait(10000));
    // The 4 comes from the disk; the typed 9 is gone, and with it the unsaved state.
    EXPECT_EQ(form().valueField(QStringLiteral("XPMultiplier"))->text(), QStringLiteral("4"));
    EXPECT_FALSE(page().hasUnsavedEdits());
}

TEST_F(GameRulesGuards, LeavingWithUnsavedEditsAsksFirst)
{
    open(gameIniFixture("pve_breeding.ini"));
    typeInto(form().valueField(QStringLiteral("XPMultiplier")), QStringLiteral("9"));
    // Escape asks to leave the page, even when pressed inside a field.
    QTest::keyClick(form().valueField(QStringLiteral("XPMultiplier")), Qt::Key_Escape);
    QMessageBox *question = prompt("unsavedEditsPrompt");
    ASSERT_NE(question, nullptr);
    // The page stays on top until the question is answered.
    EXPECT_EQ(m_stack->top(), &page());
    press(question, QStringLiteral("Save"));
    // The page is left some time after the button is pressed, so the top of the stack is polled.
    ASSERT_TRUE(eventuallyEquals([this] { return m_stack->top(); }, m_home));
    EXPECT_TRUE(readGameIni().contains("XPMultiplier=9\r\n"));
}

TEST_F(GameRulesGuards, GameUserSettingsKeysArePointedOutAndMovedWithBothFilesBackedUp)
{
    // The second text is the other file, which has a section after ServerSettings to show where a
    // moved key lands.
    open(gameIniFixture("pve_breeding.ini"),
         "[ServerSettings]\r\nServerAdminPassword=x\r\n[SessionSettings]\r\nPort=7777\r\n");
    ASSERT_TRUE(page().guardArea()->hasWarning(GameRulesPage::kMisplacedKeysWarning));
    const QString warning = page().guardArea()->warningText(GameRulesPage::kMisplacedKeysWarning);
    EXPECT_TRUE(warning.contains(QStringLiteral("ShowMapPlayerLocation")));
    // Read from both files, it is in neither's wrong place.
    EXPECT_FALSE(warning.contains(QStringLiteral("HarvestAmountMultiplier")));

    QSignalSpy moved(&page(), &GameRulesPage::moveFinished);
    page()
        .guardArea()
        ->actionButton(GameRulesPage::kMisplacedKeysWarning, QStringLiteral("Move to GameUserSettings.ini"))
        ->click();
    ASSERT_TRUE(moved.wait(10000));
    ASSERT_TRUE(moved.front().at(0).toBool());
    EXPECT_EQ(readGameIni(), replaced(gameIniFixture("pve_breeding.ini"), "ShowMapPlayerLocation=True\r\n", ""));
    // The moved key becomes the last entry of ServerSettings, ahead of the next section, and not
    // the last line of the file.
    EXPECT_EQ(m_install->readSettings(),
              QByteArray("[ServerSettings]\r\nServerAdminPassword=x\r\nShowMapPlayerLocation=True\r\n"
                         "[SessionSettings]\r\nPort=7777\r\n"));
    EXPECT_FALSE(page().guardArea()->hasWarning(GameRulesPage::kMisplacedKeysWarning));
    // The move rewrites two files, so each gets one backup of its own.
    EXPECT_EQ(SettingsBackups::list(gameIniPath()).size(), 1);
    EXPECT_EQ(SettingsBackups::list(m_install->settingsFile()).size(), 1);
}

TEST_F(GameRulesGuards, KeysAreNotMovedOverEditsNotSavedYet)
{
    open(gameIniFixture("pve_breeding.ini"));
    typeInto(form().valueField(QStringLiteral("XPMultiplier")), QStringLiteral("9"));
    QPushButton *move = page().guardArea()->actionButton(GameRulesPage::kMisplacedKeysWarning,
                                                         QStringLiteral("Move to GameUserSettings.ini"));
    ASSERT_NE(move, nullptr);
    QSignalSpy moved(&page(), &GameRulesPage::moveFinished);
    move->click();
    // The refusal may be signalled during the click itself. wait() only returns true for a signal
    // that comes after it is called, so the count is looked at first.
    ASSERT_TRUE(moved.count() == 1 || moved.wait(10000));
    EXPECT_FALSE(moved.front().at(0).toBool());
    // A refused move changes nothing: the file is as it was and the typed 9 is still waiting to be
    // saved.
    EXPECT_EQ(readGameIni(), gameIniFixture("pve_breeding.ini"));
    EXPECT_TRUE(page().hasUnsavedEdits());
}

}  // namespace
