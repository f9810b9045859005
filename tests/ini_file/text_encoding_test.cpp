/*
 * Checks two byte-level text helpers against tables of cases: trimming white space from both ends,
 * and telling well-formed UTF-8 from other encodings and damaged sequences. Each table row carries
 * a name, an input and the expected outcome, and one parameterised test per helper compares the
 * helper's answer with it. Most inputs are spelled as byte escapes so that the cases do not depend
 * on the source file's encoding.
 */
#include "ini_file/ini_whitespace.h"
#include "ini_file/utf8_validation.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

struct TrimCase {
    const char *name;
    std::string text;
    std::string trimmed;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const TrimCase &testCase, std::ostream *out) { *out << testCase.name; }

class TrimTest : public ::testing::TestWithParam<TrimCase> {};

// Trimming has to work on whole characters, since a multi-byte space shares bytes with characters
// that must stay.
TEST_P(TrimTest, RemovesWholeWhiteSpaceCharactersAtBothEnds)
{
    EXPECT_EQ(trimWhitespace(GetParam().text), GetParam().trimmed);
}

// A trim that looked at single bytes would fail here: CharacterEndingInA0Kept ends in C3 A0, and
// A0 is also the last byte of the no-break space C2 A0. Likewise DaggerKept begins with E2 80, as
// several of the spaces do, and differs only in its third byte.
INSTANTIATE_TEST_SUITE_P(Characters, TrimTest,
                         ::testing::Values(TrimCase{"AsciiWhiteSpace", "\t\n\v\f\r x \t\n\v\f\r", "x"},
                                           TrimCase{"NoBreakSpace", "\xC2\xA0x\xC2\xA0", "x"},
                                           TrimCase{"OghamSpaceMark", "\xE1\x9A\x80x\xE1\x9A\x80", "x"},
                                           TrimCase{"EnQuadToHairSpace", "\xE2\x80\x80\xE2\x80\x85x\xE2\x80\x8A", "x"},
                                           TrimCase{"NarrowAndMathematicalSpaces", "\xE2\x80\xAFx\xE2\x81\x9F", "x"},
                                           TrimCase{"IdeographicSpace", "\xE3\x80\x80x\xE3\x80\x80", "x"},
                                           TrimCase{"ByteOrderMark", "\xEF\xBB\xBFx\xEF\xBB\xBF", "x"},
                                           TrimCase{"ZeroWidthSpaceIsNotWhiteSpace", "\xE2\x80\x8Bx", "\xE2\x80\x8Bx"},
                                           TrimCase{"NextLineIsNotWhiteSpace", "x\xC2\x85", "x\xC2\x85"},
                                           TrimCase{"CharacterEndingInA0Kept", "x\xC3\xA0", "x\xC3\xA0"},
                                           TrimCase{"DaggerKept", "\xE2\x80\xA0x\xE2\x80\xA0",
                                                    "\xE2\x80\xA0x\xE2\x80\xA0"},
                                           TrimCase{"IdeographicCommaKept", "x\xE3\x80\x81", "x\xE3\x80\x81"},
                                           TrimCase{"TruncatedSpaceIsNoSpace", "\xE3\x80x\xC2", "\xE3\x80x\xC2"},
                                           TrimCase{"OnlyWhiteSpace", " \xE3\x80\x80\t", ""}),
                         [](const auto &info) { return std::string(info.param.name); });

struct Utf8Case {
    const char *name;
    std::string bytes;
    bool valid;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const Utf8Case &testCase, std::ostream *out) { *out << testCase.name; }

class Utf8Test : public ::testing::TestWithParam<Utf8Case> {};

TEST_P(Utf8Test, AcceptsOnlyWellFormedText) { EXPECT_EQ(isUtf8Text(GetParam().bytes), GetParam().valid); }

// The UTF-16 rows pass a length because a string built from the literal alone would stop at its
// first zero byte. In Utf16WithoutMark each byte is below 0x80, so it is the zero bytes that must
// get it refused. HighestCodePoint and AboveUnicode stand on either side of the upper limit: F4 8F
// BF BF is accepted, F4 90 80 80 is not.
INSTANTIATE_TEST_SUITE_P(
    Encodings, Utf8Test,
    ::testing::Values(Utf8Case{"Empty", "", true}, Utf8Case{"Ascii", "[S]\r\na=1\n", true},
                      Utf8Case{"JapaneseAndEmoji", "\xE9\x9B\xA3\xE6\x98\x93\xE5\xBA\xA6 \xF0\x9F\xA6\x96", true},
                      Utf8Case{"ByteOrderMark", "\xEF\xBB\xBF[S]", true},
                      Utf8Case{"Utf16LittleEndianWithMark", std::string("\xFF\xFE[\0S\0]\0", 8), false},
                      Utf8Case{"Utf16BigEndianWithMark", std::string("\xFE\xFF\0[\0S\0]", 8), false},
                      Utf8Case{"Utf16WithoutMark", std::string("[\0S\0]\0", 6), false},
                      Utf8Case{"Latin1", "caf\xE9", false}, Utf8Case{"TruncatedSequence", "\xE3\x80", false},
                      Utf8Case{"OverlongSlash", "\xC0\xAF", false},
                      Utf8Case{"OverlongThreeBytes", "\xE0\x80\xAF", false},
                      Utf8Case{"Surrogate", "\xED\xA0\x80", false}, Utf8Case{"AboveUnicode", "\xF4\x90\x80\x80", false},
                      Utf8Case{"LoneContinuation", "\x80", false},
                      Utf8Case{"HighestCodePoint", "\xF4\x8F\xBF\xBF", true}),
    [](const auto &info) { return std::string(info.param.name); });

}  // namespace
