/*
 * Checks the messages that tell a user where an INI text is broken. The cases parse a text, catch
 * the `IniError` and compare its description, which quotes the line and gives its number. The last
 * two tests cover errors without a line and the shortening itself.
 */
#include "ini_file/ini_failure_line.h"

#include "ini_file/ini_document.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

// `description` is empty for a text that parses, so a valid text is tested in the same table.
struct DescriptionCase {
    const char *name;
    std::string text;
    std::optional<std::string> description;
};

class ParseFailureDescriptionTest : public ::testing::TestWithParam<DescriptionCase> {};

// The description of the error that parsing `text` throws; nothing when it parses.
std::optional<std::string> describedParseFailure(const std::string &text)
{
    try {
        IniDocument::parse(text);
        return std::nullopt;
    } catch (const IniError &error) {
        return describeIniError(error);
    }
}

TEST_P(ParseFailureDescriptionTest, NamesTheLineByNumberAndCutsItShort)
{
    EXPECT_EQ(describedParseFailure(GetParam().text), GetParam().description);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ParseFailureDescriptionTest,
    ::testing::Values(DescriptionCase{"BareKey", "[A]\n; note\n\nbare\n", "Unrecognized line 4: \"bare\""},
                      DescriptionCase{"CountsCrLfAndLoneCr", "[A]\r\nk=v\rbare\r\n", "Unrecognized line 3: \"bare\""},
                      DescriptionCase{"ContinuedLineFromItsFirstLine", "[A]\nbare\n  more\n",
                                      "Unrecognized line 2: \"baremore\""},
                      DescriptionCase{"RepeatedHeader", "[A]\n[B]\n[A]\n", "DuplicateSectionError at line 3: \"[A]\""},
                      DescriptionCase{"DefaultHeader", "k=v\n[DEFAULT]\n", "ValueError at line 2: \"[DEFAULT]\""},
                      DescriptionCase{"LongLine", "[A]\n" + std::string(100, 'x') + "\n",
                                      "Unrecognized line 2: \"" + std::string(80, 'x') + "…\""},
                      DescriptionCase{"ValidText", "[A]\nk=v\n", std::nullopt}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(DescribeIniError, CutsAMessageWithoutALine)
{
    EXPECT_EQ(describeIniError(IniError("NoSectionError")), "NoSectionError");
    // A message without a line may have 200 characters, while a quoted line is cut at 80.
    EXPECT_EQ(describeIniError(IniError(std::string(300, 'x'))), std::string(200, 'x') + "…");
}

TEST(ShortenedForDisplay, CountsCharactersAndNeverSplitsOne)
{
    EXPECT_EQ(shortenedForDisplay("abc", 3), "abc");
    EXPECT_EQ(shortenedForDisplay("abcd", 3), "abc…");
    // The limit counts characters and not bytes: three of these take nine bytes in UTF-8. The
    // ellipsis comes on top of the limit.
    EXPECT_EQ(shortenedForDisplay("日本語の設定", 3), "日本語…");
    EXPECT_EQ(shortenedForDisplay("", 3), "");
}

}  // namespace
