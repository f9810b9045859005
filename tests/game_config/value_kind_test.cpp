/*
 * Checks how a setting's value alone, without its key, decides the control that edits it.
 * valueKindOf picks a check box, a numeric field or a plain text field, and isNumeric holds the
 * number grammar, which has a larger table of its own. Both suites run one test per table row.
 */
#include "game_config/value_kind.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct KindCase {
    const char *name;
    std::string value;
    ValueKind kind;
};

class ValueKindTest : public ::testing::TestWithParam<KindCase> {};

TEST_P(ValueKindTest, ChoosesTheControlFromTheValue)
{
    // The value is printed in quotes so that spaces at its ends can be seen in a failure.
    EXPECT_EQ(valueKindOf(GetParam().value), GetParam().kind) << '"' << GetParam().value << '"';
}

// Only the exact spellings True and False give a check box, so a trailing space or a small letter
// turns the value into text. Numbers are less strict: " 1.5 " stays numeric with its spaces.
// Whatever fits neither, the empty value included, is text.
INSTANTIATE_TEST_SUITE_P(
    Values, ValueKindTest,
    ::testing::Values(
        KindCase{"TrueTicked", "True", ValueKind::CheckBox}, KindCase{"FalseUnticked", "False", ValueKind::CheckBox},
        KindCase{"LowerCaseTrueIsText", "true", ValueKind::Text},
        KindCase{"TrueWithSpaceIsText", "True ", ValueKind::Text}, KindCase{"Integer", "1", ValueKind::NumericText},
        KindCase{"Decimal", "1.000000", ValueKind::NumericText}, KindCase{"LeadingPoint", ".5", ValueKind::NumericText},
        KindCase{"TrailingPoint", "5.", ValueKind::NumericText},
        KindCase{"SignedExponent", "-2.5E-3", ValueKind::NumericText},
        KindCase{"SignedInfinity", "+Infinity", ValueKind::NumericText}, KindCase{"NaN", "NaN", ValueKind::NumericText},
        KindCase{"SpacesAroundStayNumeric", " 1.5 ", ValueKind::NumericText},
        KindCase{"Hexadecimal", "0x10", ValueKind::Text}, KindCase{"DecimalComma", "1,5", ValueKind::Text},
        KindCase{"TextAfterNumber", "12abc", ValueKind::Text}, KindCase{"Empty", "", ValueKind::Text}),
    [](const auto &info) { return std::string(info.param.name); });

struct NumericCase {
    const char *name;
    std::string value;
    bool numeric;
};

class IsNumericTest : public ::testing::TestWithParam<NumericCase> {};

TEST_P(IsNumericTest, FollowsTheNumberGrammar)
{
    EXPECT_EQ(isNumeric(GetParam().value), GetParam().numeric) << '"' << GetParam().value << '"';
}

// A number needs a digit on at least one side of the point, so "5.e3" passes and "." fails, and an
// exponent needs digits after its optional sign. Infinity and NaN may carry a sign but must keep
// their case. Some literals are split before the 3 because a hex escape takes in every hex digit
// that follows it, and "\xA03" would be read as one escape. NulAfterNumber gives its length of 2
// so that the zero byte is part of the value.
INSTANTIATE_TEST_SUITE_P(
    Grammar, IsNumericTest,
    ::testing::Values(
        NumericCase{"PlusSign", "+7", true}, NumericCase{"MinusSign", "-0.25", true},
        NumericCase{"LowerExponent", "1e5", true}, NumericCase{"ExponentWithPlus", "1E+05", true},
        NumericCase{"PointThenExponent", "5.e3", true}, NumericCase{"MinusNaN", "-NaN", true},
        NumericCase{"Infinity", "Infinity", true}, NumericCase{"TabAndLineFeedAround", "\t3\n", true},
        NumericCase{"NoBreakAndIdeographicSpaceAround",
                    "\xC2\xA0"
                    "3\xE3\x80\x80",
                    true},
        NumericCase{"ByteOrderMarkBefore",
                    "\xEF\xBB\xBF"
                    "3",
                    true},
        NumericCase{"WhiteSpaceOnly", " \t ", false}, NumericCase{"PointAlone", ".", false},
        NumericCase{"SignAlone", "-", false}, NumericCase{"TwoSigns", "+-1", false},
        NumericCase{"ExponentWithoutDigits", "1e", false}, NumericCase{"ExponentWithSignOnly", "1e-", false},
        NumericCase{"ExponentAlone", "e5", false}, NumericCase{"PointAfterExponent", "1e5.0", false},
        NumericCase{"TwoPoints", "1.2.3", false}, NumericCase{"SpaceInside", "1 2", false},
        NumericCase{"DigitGroups", "1,000", false}, NumericCase{"LowerCaseInfinity", "infinity", false},
        NumericCase{"ShortInfinity", "Inf", false}, NumericCase{"NanInOtherCase", "nan", false},
        NumericCase{"InfinityWithExponent", "Infinity1", false}, NumericCase{"FullWidthDigits", "\xEF\xBC\x91", false},
        NumericCase{"ArabicIndicDigit", "\xD9\xA1", false}, NumericCase{"SpaceBetweenSignAndDigits", "- 1", false},
        NumericCase{"NulAfterNumber", std::string("1\0", 2), false}),
    [](const auto &info) { return std::string(info.param.name); });

}  // namespace
