/*
 * Checks the editor that changes INI text line by line and leaves the rest as written. A text goes
 * in through fromText, setValues, takeLines or appendLines changes the lines of one section, and
 * text() gives the whole back. The table compares complete texts, so a change to the spacing,
 * order or line end of an unrelated line fails a case. Edited text is also read again by both
 * IniLines and IniDocument, because the two readers have to agree on it.
 */
#include "ini_file/ini_document.h"
#include "ini_file/ini_lines.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

// Lookups by this name ignore letter case: a header spelled with capitals is found and keeps its
// spelling. A section that has to be added gets this lower-case form.
const char *const kRules = "/script/shootergame.shootergamemode";

// `values` is the key's whole new list, not an addition to it, and an empty list removes the key.
struct LineEdit {
    const char *name;
    std::string before;
    std::string key;
    std::vector<std::string> values;
    std::string after;
};

void PrintTo(const LineEdit &edit, std::ostream *out) { *out << edit.name; }

class IniLinesEdit : public ::testing::TestWithParam<LineEdit> {};

TEST_P(IniLinesEdit, ChangesOnlyTheLinesOfTheKey)
{
    const LineEdit &edit = GetParam();
    IniLines lines = IniLines::fromText(edit.before);
    lines.setValues(kRules, edit.key, edit.values);
    EXPECT_EQ(lines.text(), edit.after);
    // What the editor writes reads back as it was meant, and the document reader takes it.
    EXPECT_EQ(IniLines::fromText(lines.text()).values(kRules, edit.key), edit.values);
    EXPECT_NO_THROW(IniDocument::parse(lines.text()));
}

// Values are matched to the key's lines by position. With lines (a=1) and (a=2) and the values
// (a=1), (a=9), (a=3), the first line stays, the second is rewritten and the third is inserted
// right after it. With fewer values the surplus lines go. Added lines use the line end of the
// file, or LF in an empty one. A last line without an end gets one before a new section follows,
// set off by a blank line.
INSTANTIATE_TEST_SUITE_P(
    Edits, IniLinesEdit,
    ::testing::Values(
        LineEdit{"valueInPlaceKeepsSpacingAndLineEnd",
                 "; mine\r\n[/script/shootergame.shootergamemode]\r\nXPMultiplier =  2.0\r\nOther=1\r\n",
                 "XPMultiplier",
                 {"3.5"},
                 "; mine\r\n[/script/shootergame.shootergamemode]\r\nXPMultiplier =  3.5\r\nOther=1\r\n"},
        LineEdit{"newKeyAfterTheLastEntryNotAfterTrailingComments",
                 "[/script/shootergame.shootergamemode]\nA=1\n; end\n[Other]\nB=2\n",
                 "XPMultiplier",
                 {"2"},
                 "[/script/shootergame.shootergamemode]\nA=1\nXPMultiplier=2\n; end\n[Other]\nB=2\n"},
        LineEdit{"sectionHeaderInOtherLetterCase",
                 "[/Script/ShooterGame.ShooterGameMode]\r\nA=1",
                 "A",
                 {"2"},
                 "[/Script/ShooterGame.ShooterGameMode]\r\nA=2"},
        LineEdit{"missingSectionAddedAtTheEnd",
                 "[/Script/Engine.GameSession]\r\nMaxPlayers=20",
                 "XPMultiplier",
                 {"2"},
                 "[/Script/Engine.GameSession]\r\nMaxPlayers=20\r\n\r\n[/script/shootergame.shootergamemode]\r\n"
                 "XPMultiplier=2\r\n"},
        LineEdit{"emptyFileGetsTheHeader",
                 "",
                 "XPMultiplier",
                 {"2"},
                 "[/script/shootergame.shootergamemode]\nXPMultiplier=2\n"},
        LineEdit{"repeatedKeyKeepsOrderAndGrowsAfterItsLastLine",
                 "[/script/shootergame.shootergamemode]\nS=(a=1)\nX=1\nS=(a=2)\nY=1\n",
                 "S",
                 {"(a=1)", "(a=9)", "(a=3)"},
                 "[/script/shootergame.shootergamemode]\nS=(a=1)\nX=1\nS=(a=9)\nS=(a=3)\nY=1\n"},
        LineEdit{"repeatedKeyShrinks",
                 "[/script/shootergame.shootergamemode]\nS=(a=1)\nX=1\nS=(a=2)\nS=(a=3)\n",
                 "S",
                 {"(a=2)"},
                 "[/script/shootergame.shootergamemode]\nS=(a=2)\nX=1\n"},
        LineEdit{"emptyListRemovesTheKey",
                 "[/script/shootergame.shootergamemode]\nA=1\nB=2\n",
                 "A",
                 {},
                 "[/script/shootergame.shootergamemode]\nB=2\n"},
        LineEdit{"otherSectionsKeyOfTheSameNameStays",
                 "[Other]\nA=1\n[/script/shootergame.shootergamemode]\nA=1\n",
                 "A",
                 {"5"},
                 "[Other]\nA=1\n[/script/shootergame.shootergamemode]\nA=5\n"},
        LineEdit{"continuedEntryBecomesOneLine",
                 "[/script/shootergame.shootergamemode]\nA=(a=1,\n  b=2)\nB=1\n",
                 "A",
                 {"(a=1,b=3)"},
                 "[/script/shootergame.shootergamemode]\nA=(a=1,b=3)\nB=1\n"},
        LineEdit{"keyInOtherLetterCase",
                 "[/script/shootergame.shootergamemode]\nxpmultiplier=1\n",
                 "XPMultiplier",
                 {"2"},
                 "[/script/shootergame.shootergamemode]\nxpmultiplier=2\n"}),
    [](const ::testing::TestParamInfo<LineEdit> &info) { return std::string(info.param.name); });

// The text mixes a byte order mark, CRLF, LF and a lone CR, a continued line and a last line
// without an end, so normalizing any of them would show.
TEST(IniLines, GivesBackTheTextItReadByteForByte)
{
    const std::string text = "\xEF\xBB\xBF; c\r\n\r\n[A]\r\nk = v \r\n  continued\n\tx=1\r#\n[B]\nlast=1";
    EXPECT_EQ(IniLines::fromText(text).text(), text);
}

TEST(IniLines, ReadsEntriesAsTheDocumentReaderDoes)
{
    const std::string text =
        "[/Script/ShooterGame.ShooterGameMode]\nA = 1\n; A=2\nB=(x=1,\n  y=2)\nA=3\n[Other]\nC=1\n";
    const std::vector<IniLines::Entry> entries = IniLines::fromText(text).entriesOf(kRules);
    // The commented-out A=2 is no entry, and B with its continuation counts as one. Both A lines
    // stay separate entries in file order, with B between them, whereas IniDocument groups the
    // values of a repeated key.
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].key, "A");
    EXPECT_EQ(entries[0].value, "1");
    EXPECT_EQ(entries[1].value, "(x=1,y=2)");
    EXPECT_EQ(entries[2].value, "3");
}

TEST(IniLines, MovesLinesAsWrittenBetweenSections)
{
    IniLines source = IniLines::fromText("[/script/shootergame.shootergamemode]\r\nSessionName = Mine, PvE\r\nA=1\r\n");
    const std::vector<std::string> taken = source.takeLines(kRules, "SessionName");
    ASSERT_EQ(taken, std::vector<std::string>{"SessionName = Mine, PvE\r\n"});
    EXPECT_EQ(source.text(), "[/script/shootergame.shootergamemode]\r\nA=1\r\n");
    IniLines target = IniLines::fromText("[ServerSettings]\nB=1");
    // The target's last line has no end, so it first gets LF, the kind its own text uses. The
    // moved line keeps the CRLF it was taken with, and the result has both.
    target.appendLines("ServerSettings", taken);
    EXPECT_EQ(target.text(), "[ServerSettings]\nB=1\nSessionName = Mine, PvE\r\n");
}

}  // namespace
