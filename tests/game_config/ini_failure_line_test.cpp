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

} // namespace
