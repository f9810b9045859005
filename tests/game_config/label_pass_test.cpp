/*
 * Checks applyLabelPass, which edits an IniDocument in place. A Japanese label used as a key has
 * its value written to the game's key in the same section, and a label used as a section name has
 * its values written into the section it stands for. The labelled entries themselves stay. Most
 * tests parse a small text, run the pass and compare the result with a second parsed document, so
 * that a lost or extra entry shows as well as a wrong value.
 */
#include "game_config/label_pass.h"

#include "document_printing.h"

#include <gtest/gtest.h>

namespace {

TEST(LabelPass, CopiesAKeyLabelsValueToItsKeyAndKeepsTheLabelledEntry)
{
    IniDocument appended = IniDocument::parse("[ServerSettings]\n"
                                              "難易度レベル=3\n"
                                              "XPMultiplier=1\n");
    applyLabelPass(appended);
    // DifficultyOffset did not exist, so it goes to the end of the section, after XPMultiplier,
    // and not beside its label.
    EXPECT_EQ(appended, IniDocument::parse("[ServerSettings]\n"
                                           "難易度レベル=3\n"
                                           "XPMultiplier=1\n"
                                           "DifficultyOffset=3\n"));

    IniDocument overwritten = IniDocument::parse("[ServerSettings]\n"
                                                 "DifficultyOffset=1\n"
                                                 "難易度レベル=4\n");
    applyLabelPass(overwritten);
    // An existing key is overwritten where it stands: the label's 4 replaces the 1, although the
    // label comes later in the section.
    EXPECT_EQ(overwritten, IniDocument::parse("[ServerSettings]\n"
                                              "DifficultyOffset=4\n"
                                              "難易度レベル=4\n"));
}

TEST(LabelPass, FindsSpaceLedLabelsOnlyWithTheirSpace)
{
    IniDocument document = IniDocument::parse("[ServerSettings]\n"
                                              "X=1\n");
    // parse trims keys, so the label is set directly, as a caller could.
    document.setValue("ServerSettings", " PvEモードも洞窟内に建物を建築可能にする", "True");
    // This label differs from the one above only by the missing leading space. If the pass took
    // both for the same label, this False could replace the True checked below.
    document.setValue("ServerSettings", "PvEモードも洞窟内に建物を建築可能にする", "False");
    applyLabelPass(document);
    EXPECT_EQ(document.valueOf("ServerSettings", "AllowCaveBuildingPvE"), "True");
}

TEST(LabelPass, WritesASectionLabelsValuesIntoItsSection)
{
    IniDocument document = IniDocument::parse("[ServerSettings]\n"
                                              "XPMultiplier=1\n"
                                              "[サーバー設定]\n"
                                              "XPMultiplier=2\n"
                                              "CustomKey=c\n");
    applyLabelPass(document);
    // The 2 replaces the 1 already in ServerSettings, while CustomKey, which that section lacked,
    // is added to it.
    EXPECT_EQ(document, IniDocument::parse("[ServerSettings]\n"
                                           "XPMultiplier=2\n"
                                           "CustomKey=c\n"
                                           "[サーバー設定]\n"
                                           "XPMultiplier=2\n"
                                           "CustomKey=c\n"));
}

TEST(LabelPass, FailsOnASectionLabelWithoutItsSectionKeepingWhatItWrote)
{
    IniDocument document = IniDocument::parse("[SessionSettings]\n"
                                              "難易度レベル=3\n"
                                              "[サーバー設定]\n"
                                              "XPMultiplier=2\n");
    try {
        applyLabelPass(document);
        // FAIL returns from the test when nothing was thrown, so the checks after the catch run
        // only once an IniError has come.
        FAIL() << "the pass should have failed";
    } catch (const IniError &error) {
        EXPECT_STREQ(error.what(), "NoSectionError");
    }
    // The label in the earlier section was handled before the section label failed, and nothing is
    // rolled back. A caller that catches the error therefore holds a partly changed document.
    EXPECT_EQ(document.valueOf("SessionSettings", "DifficultyOffset"), "3");
    EXPECT_FALSE(document.containsSection("ServerSettings"));
}

TEST(LabelPass, LeavesADocumentWithoutLabelsExactlyAsItIsRepeatedKeysIncluded)
{
    const IniDocument original = IniDocument::parse("Default=1\n"
                                                    "[ServerSettings]\n"
                                                    "DifficultyOffset=1\n"
                                                    "[/Script/ShooterGame.ShooterGameUserSettings]\n"
                                                    "LastJoinedSessionPerCategory=a\n"
                                                    "LastJoinedSessionPerCategory=b\n");
    IniDocument document = original;
    applyLabelPass(document);
    // Both LastJoinedSessionPerCategory entries must survive. A pass that rebuilt the document
    // with one value per key would lose the a.
    EXPECT_EQ(document, original);
}

TEST(LabelPass, CopiesEveryValueOfARepeatedLabelledKey)
{
    IniDocument document = IniDocument::parse("[ServerSettings]\n"
                                              "難易度レベル=1\n"
                                              "難易度レベル=2\n");
    applyLabelPass(document);
    EXPECT_EQ(document.valuesOf("ServerSettings", "DifficultyOffset"), (std::vector<std::string>{"1", "2"}));
}

}  // namespace
