#include "server/terminal_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace std::string_literals;

struct FilterCase {
    const char *name;
    std::string written;
    std::string shown;
};

const FilterCase kCases[] = {
    {"PlainTextAndLineBreaksPass", "Loading Steam API...OK\r\nline\n\tindented\r",
     "Loading Steam API...OK\r\nline\n\tindented\r"},
    {"UTF8Passes", "ダウンロード 12 %\n", "ダウンロード 12 %\n"},
    {"ColoursGo", "\x1b[32mSuccess!\x1b[0m App '2430930' fully installed.\r\n",
     "Success! App '2430930' fully installed.\r\n"},
    // What a pseudo console writes when it starts and repaints.
    {"ConsoleSetUpGoes",
     "\x1b[?9001h\x1b[?1004h\x1b[?25l\x1b[2J\x1b[m\x1b[H\x1b]0;C:\\steamcmd\\steamcmd.exe\x07\x1b[?25h", ""},
    {"CursorMovesAndErasesGo", "\x1b[5;1HUpdate state (0x61) downloading, progress: 12.50\x1b[K\r\n",
     "Update state (0x61) downloading, progress: 12.50\r\n"},
    {"TitleEndedByStringTerminatorGoes", "a\x1b]2;title\x1b\\b", "ab"},
    {"DeviceControlStringGoes", "a\x1bP1$r0m\x1b\\b", "ab"},
    {"TwoByteSequencesGo",
     "\x1b"
     "7a\x1b"
     "8b\x1b=c\x1b"
     "Md",
     "abcd"},
    {"CharacterSetSelectionGoes", "\x1b(Ba\x1b)0b", "ab"},
    {"OtherControlCharactersGo",
     "a\x07"
     "b\x08"
     "c\x00"
     "d\x7f"
     "e\x0c"
     "f"s,
     "abcdef"},
    {"EscapeBeforeALineBreakKeepsTheBreak", "a\x1b\nb", "a\nb"},
    {"BrokenOffSequenceKeepsWhatFollows", "a\x1b[12\nb", "a\nb"},
    {"UnterminatedTitleEndsAtTheLineBreak", "\x1b]0;title\r\nnext line\n", "\r\nnext line\n"},
    {"CancelEndsASequence",
     "a\x1b[1\x18"
     "b",
     "ab"},
    {"EscapeInsideATitleStartsANewSequence", "\x1b]0;t\x1b[31mred", "red"},
    // U+202E would show "gpj.exe" as "exe.jpg"; the isolates turn text likewise.
    {"BidirectionalOverridesGo", "file \u202Egpj.exe\u202C and \u2066x\u2069\u202A\u202B\u202D\u2067\u2068",
     "file gpj.exe and x"},
    // U+009B is CSI in its 8-bit form, U+0085 a line break of its own.
    {"C1ControlsGo", "a\u009B31mb\u0085c\u0080d\u009Fe", "a31mbcde"},
    {"NeighboursOfTheLeftOutCharactersStay", "\u00A0\u2029\u2065\u206A\u2030\u20AC",
     "\u00A0\u2029\u2065\u206A\u2030\u20AC"},
};

void PrintTo(const FilterCase &row, std::ostream *out) { *out << row.name; }

class TerminalTextTest : public ::testing::TestWithParam<FilterCase> {};

TEST_P(TerminalTextTest, ShowsOnlyTheText)
{
    const FilterCase &row = GetParam();
    EXPECT_EQ(TerminalTextFilter().filter(row.written), row.shown);
}

// However the terminal's writes are cut into chunks, the text is the same.
TEST_P(TerminalTextTest, GivesTheSameTextInPiecesOfAnySize)
{
    const FilterCase &row = GetParam();
    for (std::size_t piece = 1; piece < row.written.size(); ++piece) {
        TerminalTextFilter filter;
        std::string shown;
        for (std::size_t at = 0; at < row.written.size(); at += piece)
            shown += filter.filter(std::string_view(row.written).substr(at, piece));
        EXPECT_EQ(shown, row.shown) << "pieces of " << piece;
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, TerminalTextTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<FilterCase> &info) { return std::string(info.param.name); });

}  // namespace
