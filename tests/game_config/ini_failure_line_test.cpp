#include "game_config/ini_failure_line.h"

#include <gtest/gtest.h>

namespace {

struct FailureCase {
    const char *name;
    std::string text;
    std::optional<std::string> line;
};

class OffendingHeaderTest : public ::testing::TestWithParam<FailureCase> {};

TEST_P(OffendingHeaderTest, FindsTheHeaderThatRejectsTheFile)
{
    EXPECT_EQ(offendingHeaderLine(GetParam().text), GetParam().line);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, OffendingHeaderTest,
    ::testing::Values(
        FailureCase{"RepeatedHeader", "[A]\nk=v\n[B]\n[ A ]  \n[A]\n", "[ A ]  "},
        FailureCase{"DefaultInAnyCase", "[A]\r\n[DeFault]\r\nk=v\r\n", "[DeFault]"},
        FailureCase{"IndentedHeaderContinuesTheLineAbove", "[A]\nk=v\n [A]\n", std::nullopt},
        FailureCase{"CommentedHeader", "[A]\n;[A]\n", std::nullopt},
        FailureCase{"ValidFile", "[A]\n[B]\nk=[A]\n", std::nullopt},
        FailureCase{"UnrecognizedLineIsNoHeaderFault", "[A]\nbare\n", std::nullopt}),
    [](const auto &info) { return std::string(info.param.name); });

struct DescriptionCase {
    const char *name;
    std::string text;
    std::optional<std::string> description;
};

class ParseFailureDescriptionTest : public ::testing::TestWithParam<DescriptionCase> {};

TEST_P(ParseFailureDescriptionTest, NamesTheLineByNumberAndCutsItShort)
{
    EXPECT_EQ(describeParseFailure(GetParam().text), GetParam().description);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ParseFailureDescriptionTest,
    ::testing::Values(
        DescriptionCase{"BareKey", "[A]\n; note\n\nbare\n", "Unrecognized line 4: \"bare\""},
        DescriptionCase{"CountsCrLfAndLoneCr", "[A]\r\nk=v\rbare\r\n", "Unrecognized line 3: \"bare\""},
        DescriptionCase{"ContinuedLineFromItsFirstLine", "[A]\nbare\n  more\n", "Unrecognized line 2: \"baremore\""},
        DescriptionCase{"RepeatedHeader", "[A]\n[B]\n[A]\n", "DuplicateSectionError at line 3: \"[A]\""},
        DescriptionCase{"DefaultHeader", "k=v\n[DEFAULT]\n", "ValueError at line 2: \"[DEFAULT]\""},
        DescriptionCase{"LongLine", "[A]\n" + std::string(100, 'x') + "\n",
                        "Unrecognized line 2: \"" + std::string(80, 'x') + "…\""},
        DescriptionCase{"ValidText", "[A]\nk=v\n", std::nullopt}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(ShortenedForDisplay, CountsCharactersAndNeverSplitsOne)
{
    EXPECT_EQ(shortenedForDisplay("abc", 3), "abc");
    EXPECT_EQ(shortenedForDisplay("abcd", 3), "abc…");
    EXPECT_EQ(shortenedForDisplay("日本語の設定", 3), "日本語…");
    EXPECT_EQ(shortenedForDisplay("", 3), "");
}

} // namespace
