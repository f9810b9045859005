/*
 * Pins down how IniDocument reads INI text and how it writes it back. Each table case is parsed
 * and its toText() output compared byte for byte, or its IniError message if it must fail.
 * Accepted text is then parsed once more from the written form, which has to give an equal
 * document. The remaining tests build documents through setters, or parse longer texts, to check
 * the writer and the order of keys.
 */
#include "ini_file/ini_document.h"
#include "ini_file_test_support.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

struct ParseCase {
    const char *name;
    std::string text;
    // What toText writes for the parsed document, or the parse error's message.
    std::string written;
    bool fails = false;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const ParseCase &testCase, std::ostream *out) { *out << testCase.name; }

// Puts the expected error message into `written` and sets the flag that sends the test down its
// failure branch.
ParseCase fails(const char *name, std::string text, std::string message)
{
    return {name, std::move(text), std::move(message), true};
}

class ParseTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseTest, ReadsTextAsTheFormatSays)
{
    const ParseCase &testCase = GetParam();
    if (testCase.fails) {
        try {
            IniDocument::parse(testCase.text);
            // Reached only if parse() did not throw. Without it, text that is wrongly accepted
            // would pass the case unnoticed.
            FAIL() << "parsed although it should fail";
        } catch (const IniError &error) {
            EXPECT_EQ(std::string(error.what()), testCase.written);
        }
        return;
    }
    const IniDocument document = IniDocument::parse(testCase.text);
    EXPECT_EQ(document.toText(), testCase.written);
    // The written form differs from the input in spacing, comments and joined lines, so this
    // checks that none of these changes alters what the text means.
    EXPECT_EQ(IniDocument::parse(document.toText()), document);
}

// The written form gives each section its entries followed by a line feed, starting with the
// default section, which has no header. With no entries only the line feed remains: hence the
// leading "\n" in most results, its absence when a=1 precedes the first header, and the blank line
// after an empty [S]. An indented line continues the entry above and is glued on without a space,
// even if it looks like a header: a=1 followed by an indented [T] gives the value 1[T]. Error
// messages show the line after such joining, so "bare" and "word" are reported as "bareword".
INSTANTIATE_TEST_SUITE_P(
    Rules, ParseTest,
    ::testing::Values(
        ParseCase{"EmptyText", "", "\n"}, ParseCase{"OnlyLineEnds", "\n\r\n\r", "\n"},
        ParseCase{"LfLines", "[S]\na=1\n", "\n[S]\na = 1\n"},
        ParseCase{"CrLfAndLoneCr", "[S]\r\na=1\rb=2\r\n\r\nc=3", "\n[S]\na = 1\nb = 2\nc = 3\n"},
        ParseCase{"LastLineWithoutTerminator", "[S]\na=1", "\n[S]\na = 1\n"},
        ParseCase{"BlankLinesOfWhiteSpace", "[S]\n\n   \n\t\v\f\n\xC2\xA0\xE3\x80\x80\na=1\n", "\n[S]\na = 1\n"},
        ParseCase{"CommentLines", "; one\n# two\n  ; indented\n[S]\n\t#x=1\na=1\n", "\n[S]\na = 1\n"},
        ParseCase{"CommentSignsInsideLinesStay", "[S]\na=1 ; not a comment\nb=#x\nc;d=2\n",
                  "\n[S]\na = 1 ; not a comment\nb = #x\nc;d = 2\n"},
        ParseCase{"ContinuationGluedWithoutSeparator", "[S]\na=one\n   two\n\tthree\n", "\n[S]\na = onetwothree\n"},
        ParseCase{"ContinuationAcrossBlankAndCommentLines", "[S]\na=one\n\n; note\n  two\n", "\n[S]\na = onetwo\n"},
        ParseCase{"IndentedFirstLineLosesIndentation", "   [S]\na=1\n", "\n[S]\na = 1\n"},
        ParseCase{"IndentedHeaderContinuesLineAbove", "[S]\na=1\n  [T]\nb=2\n", "\n[S]\na = 1[T]\nb = 2\n"},
        ParseCase{"ByteOrderMarkDropped", "\xEF\xBB\xBF[S]\r\na=1\r\n", "\n[S]\na = 1\n"},
        ParseCase{"HeaderNameTrimmed", "[  S  ]\t \xC2\xA0\na=1\n", "\n[S]\na = 1\n"},
        ParseCase{"HeaderFromFirstToLastBracket", "[a[b]c]]\n", "\n[a[b]c]]\n\n"},
        ParseCase{"HeaderWithEqualsInside", "[a=b]\n", "\n[a=b]\n\n"},
        ParseCase{"SectionWithoutEntries", "[S]\n[T]\na=1\n", "\n[S]\n\n[T]\na = 1\n"},
        ParseCase{"SplitAtFirstEquals", "[S]\na=b=c\n", "\n[S]\na = b=c\n"},
        ParseCase{"EmptyValue", "[S]\na=\nb = \n", "\n[S]\na = \nb = \n"},
        ParseCase{"KeyAndValueTrimmedOfUnicodeSpace",
                  "[S]\nkey \xC2\xA0\t= \xE3\x80\x80value\xE3\x80\x80\xE2\x80\x8A\xEF\xBB\xBF \n",
                  "\n[S]\nkey = value\n"},
        ParseCase{"MultiByteCharactersNeverSplit", "[S]\na=x\xC3\xA0\nb=\xE2\x80\xA0\nc=\xE3\x80\x81\n",
                  "\n[S]\na = x\xC3\xA0\nb = \xE2\x80\xA0\nc = \xE3\x80\x81\n"},
        ParseCase{"EntriesBeforeFirstHeaderInDefaultSection", "a=1\nb=2\n[S]\nc=3\n", "a = 1\nb = 2\n[S]\nc = 3\n"},
        ParseCase{"RepeatedKeyKeepsPlaceAndEveryValue", "[S]\na=1\nb=2\na=3\na=4\n",
                  "\n[S]\na = 1\na = 3\na = 4\nb = 2\n"},
        ParseCase{"NamesAndKeysCaseSensitive", "[S]\nserverPVE=1\nServerPVE=2\n[s]\n",
                  "\n[S]\nserverPVE = 1\nServerPVE = 2\n[s]\n\n"},
        fails("BareKey", "[S]\na=1\nkey\n", "Unrecognized line: \"key\""),
        fails("LeadingEquals", "[S]\n=value\n", "Unrecognized line: \"=value\""),
        fails("BracketsAroundWhiteSpace", "[ \xE3\x80\x80 ]\n", "Unrecognized line: \"[ \xE3\x80\x80 ]\""),
        fails("BadLineShownAsJoined", "[S]\nbare\n   word\n", "Unrecognized line: \"bareword\""),
        fails("TextAfterClosingBracket", "[S] x\n", "Unrecognized line: \"[S] x\""),
        fails("LineOfBrokenUtf8", "[S]\nName=Caf\xE9\n", "Unrecognized line: \"Name=Caf\xE9\""),
        fails("BrokenCharactersNeverJoinIntoWhiteSpace", "\n\xC2\xA0[[c=\n\xC2\n\xC2\xA0\xA0==\xAB",
              "Unrecognized line: \"\xC2\""),
        fails("DuplicateSection", "[S]\na=1\n[T]\n[ S ]\n", "DuplicateSectionError"),
        fails("HeaderNamedDefault", "a=1\n[DeFaulT]\n", "ValueError")),
    [](const auto &info) { return std::string(info.param.name); });

TEST(IniWriter, WritesTheServerSettingsExampleExactly)
{
    IniDocument document;
    document.insertSection("ServerSettings");
    document.setValue("ServerSettings", "DifficultyOffset", "1.000000");
    document.setValue("ServerSettings", "serverPVE", "True");
    // This section gets no entries, so the expected text ends with its header and an empty line.
    document.insertSection("SessionSettings");
    EXPECT_EQ(document.toText(),
              "\n[ServerSettings]\nDifficultyOffset = 1.000000\nserverPVE = True\n[SessionSettings]\n\n");
}

TEST(IniWriter, WritesAnEmptyDocumentAsOneLineFeed) { EXPECT_EQ(IniDocument().toText(), "\n"); }

// The key's first and last values are both empty, and both have to survive: equal values are not
// merged. Version stood between them and moves behind the whole group.
TEST(IniWriter, WritesEveryValueOfARepeatedKeyOnItsOwnLine)
{
    const std::string text = "[/Script/ShooterGame.ShooterGameUserSettings]\n"
                             "LastJoinedSessionPerCategory=\n"
                             "Version=5\n"
                             "LastJoinedSessionPerCategory=Island\n"
                             "LastJoinedSessionPerCategory=\n";
    const IniDocument document = IniDocument::parse(text);
    EXPECT_EQ(document.toText(), "\n[/Script/ShooterGame.ShooterGameUserSettings]\n"
                                 "LastJoinedSessionPerCategory = \n"
                                 "LastJoinedSessionPerCategory = Island\n"
                                 "LastJoinedSessionPerCategory = \n"
                                 "Version = 5\n");
}

// Keys have to keep the order of the text. Sorting by name would put Key10000 right after Key1000,
// so the lookup by position and the comparison of the whole text would both fail.
TEST(IniParse, KeepsALargeSectionInOrder)
{
    std::string text = "[Big]\n";
    std::string written = "\n[Big]\n";
    for (int i = 0; i < 20000; ++i) {
        const std::string key = "Key" + std::to_string(i);
        text += key + "=" + std::to_string(i) + "\n";
        written += key + " = " + std::to_string(i) + "\n";
    }
    const IniDocument document = IniDocument::parse(text);
    // Numbering starts at 0, so position 12345 holds Key12345. Both value() and at() throw if the
    // section or the position is missing, which fails the test instead of reading past the end.
    EXPECT_EQ(document.keysOf("Big").value().at(12345), "Key12345");
    EXPECT_EQ(document.valueOf("Big", "Key19999"), "19999");
    EXPECT_EQ(document.toText(), written);
}

}  // namespace
