#include "server/terminal_text.h"
#include "terminal_text_reference.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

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

// Inputs where the fast path for clean runs meets the rules' edges: each must
// give what the rules stated one byte at a time give, however it is cut.
struct EdgeCase {
    const char *name;
    std::string written;
};

const EdgeCase kEdges[] = {
    {"CleanTextLongerThanABlock", "Loading Steam API...OK\r\n\tUpdate state (0x61) downloading, progress: 12.50\n"},
    {"JapaneseAndPunctuation", "ダウンロード中… — 12 % “完了” €\n"},
    {"EscapeAmongCleanRuns", "plain text before\x1b[31mred text after it\x1b[0m and more plain text\n"},
    {"EscapeAtTheEnd", "a line of plain text\x1b"},
    {"TitleWithALineBreak", "before\x1b]0;a title left open\nafter the title"},
    {"C1Controls", "a\xc2\x80"
                   "b\xc2\x85"
                   "c\xc2\x9f d\xc2\x7f e\xc2\xa0"
                   "f\xc2\xc2\x9bg"},
    {"C1LeadAtTheEnd", "sixteen or more bytes\xc2"},
    {"BidirectionalControls", "x\xe2\x80\xaay\xe2\x80\xaez\xe2\x81\xa6w\xe2\x81\xa9v"},
    {"NeighboursOfBidirectionalControls", "\xe2\x80\xa9\xe2\x80\xaf\xe2\x81\xa5\xe2\x81\xaa\xe2\x82\xac"},
    {"BidirectionalLeadsAtTheEnd", "text\xe2\x80"},
    {"InvalidUTF8", "\xff\xfe\x80\x80\xe2\xe2\x80\xae\xe2\x80\xc2\x85\xc2\xe2\x81\xa7\xe2"},
    {"SequenceBringsAC1ControlTogether", "a\xc2\x1b[1m\x85"
                                         "b\xe2\x80\x1b]0;t\x07\xae"
                                         "c"},
    {"ControlCharacterBringsABidiControlTogether", "a\xe2\x07\x80\x08\xae b"},
    {"EscapeBeforeALeadByte", "a\x1b\xc2\x85\x1b\xe2\x80\xae b"},
    {"ControlCharactersAndDelete", "a\x00"
                                   "b\x01"
                                   "c\x7f"
                                   "d\x1a"
                                   "e\x18"
                                   "f\x0cg\x0bh"s},
    {"CancelInsideAString", "\x1bP1$r\x18"
                            "after\x1b]2;x\x1a!"},
};

void PrintTo(const EdgeCase &row, std::ostream *out) { *out << row.name; }

std::string filteredInPieces(std::string_view written, const std::vector<std::size_t> &cuts)
{
    TerminalTextFilter filter;
    std::string shown;
    std::size_t from = 0;
    for (const std::size_t cut : cuts) {
        shown += filter.filter(written.substr(from, cut - from));
        from = cut;
    }
    return shown + filter.filter(written.substr(from));
}

std::string referenceOf(std::string_view written) { return TerminalTextReference().filter(written); }

class TerminalTextFastPathTest : public ::testing::TestWithParam<EdgeCase> {};

TEST_P(TerminalTextFastPathTest, GivesWhatTheRulesGiveCutAnywhere)
{
    const std::string &written = GetParam().written;
    const std::string expected = referenceOf(written);
    for (std::size_t first = 0; first <= written.size(); ++first) {
        for (std::size_t second = first; second <= written.size(); ++second)
            ASSERT_EQ(filteredInPieces(written, {first, second}), expected) << "cut at " << first << " and " << second;
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, TerminalTextFastPathTest, ::testing::ValuesIn(kEdges),
                         [](const ::testing::TestParamInfo<EdgeCase> &info) { return std::string(info.param.name); });

// Output made of the bytes that the rules turn on, in random order and cuts.
TEST(TerminalTextFastPath, GivesWhatTheRulesGiveForMixedBytes)
{
    const std::string alphabet = "a \n\r\t\x1b[]P\\;0m\x07\x18\x7f\x00\xc2\x80\x85\x9f\xa0\xe2\x81\xa6\xaa\xae\xe3"s;
    std::mt19937 random(31);
    for (int round = 0; round < 3000; ++round) {
        std::string written(std::uniform_int_distribution<std::size_t>(0, 80)(random), ' ');
        for (char &c : written)
            c = alphabet[std::uniform_int_distribution<std::size_t>(0, alphabet.size() - 1)(random)];
        // Clean runs of several lengths between them, for the fast path to copy.
        written.insert(std::uniform_int_distribution<std::size_t>(0, written.size())(random),
                       std::string(std::uniform_int_distribution<std::size_t>(0, 40)(random), 'x'));
        std::vector<std::size_t> cuts;
        for (std::size_t at = 0; at < written.size(); at += std::uniform_int_distribution<std::size_t>(1, 20)(random))
            cuts.push_back(at);
        ASSERT_EQ(filteredInPieces(written, cuts), referenceOf(written)) << "round " << round;
    }
}

}  // namespace
