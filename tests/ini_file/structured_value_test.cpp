/*
 * Pins down how structured values in the game's parenthesised syntax are read, looked up, changed
 * and printed. Two parameterised suites feed text to the parser: one demands that printing gives
 * back exactly what was read, the other that malformed text yields no value. Further tests parse
 * or build a tree, reach its fields by dotted path and check single atoms or the whole tree
 * printed again, and one checks quoting by itself.
 */
#include "ini_file/structured_value.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

// The name becomes part of the test's name, so it must be unique within its suite and hold only
// letters, digits and underscores.
struct WrittenValue {
    const char *name;
    std::string text;
};

void PrintTo(const WrittenValue &value, std::ostream *out) { *out << value.name; }

class StructuredValueRoundTrip : public ::testing::TestWithParam<WrittenValue> {};

TEST_P(StructuredValueRoundTrip, PrintsBackTheTextItWasReadFrom)
{
    const std::optional<StructuredValue> value = parseStructuredValue(GetParam().text);
    ASSERT_TRUE(value.has_value());
    // The comparison is exact, so the parsed value has to keep the spaces after commas, the letter
    // case of True, and empty fields such as the one between the commas of (a=1,,b=).
    EXPECT_EQ(printStructuredValue(*value), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    GameSyntax, StructuredValueRoundTrip,
    ::testing::Values(
        WrittenValue{"stackSize", "(ItemClassString=\"PrimalItemResource_Stone_C\",Quantity=(MaxItemQuantity=1000,"
                                  "bIgnoreMultiplier=true))"},
        WrittenValue{"spacesAfterCommas",
                     "(ItemClassString=\"X_C\", Quantity=( MaxItemQuantity=5 , bIgnoreMultiplier=True ) )"},
        WrittenValue{"quotedComma", "(SupplyCrateClassString=\"Label, with (parens)\",MinItemSets=1)"},
        WrittenValue{"escapedQuote", "(Name=\"say \\\"hi\\\", friend\",Value=2)"}, WrittenValue{"emptyGroup", "()"},
        WrittenValue{"emptyField", "(a=1,,b=)"},
        WrittenValue{"arrayOfGroups",
                     "(ItemEntries=((EntryWeight=1.0,ItemClassStrings=(\"A_C\",\"B_C\")),(EntryWeight=2.0)))"},
        WrittenValue{"indexedNames", "(ExperiencePointsForLevel[0]=5,ExperiencePointsForLevel[1]=20)"},
        WrittenValue{"japaneseText", "(SupplyCrateClassString=\"ラベル, 特別\",MinItemSets=1)"}),
    [](const ::testing::TestParamInfo<WrittenValue> &info) { return std::string(info.param.name); });

class MalformedStructuredValue : public ::testing::TestWithParam<WrittenValue> {};

TEST_P(MalformedStructuredValue, IsNotRead) { EXPECT_FALSE(parseStructuredValue(GetParam().text).has_value()); }

// The tooDeep text is balanced, 200 opening and 200 closing parentheses, so it is its depth that
// must get it refused; missingClose opens two groups and closes one.
INSTANTIATE_TEST_SUITE_P(
    GameSyntax, MalformedStructuredValue,
    ::testing::Values(WrittenValue{"missingClose", "(ItemClassString=\"X_C\",Quantity=(MaxItemQuantity=2000)"},
                      WrittenValue{"extraClose", "(a=1))"},
                      WrittenValue{"unterminatedQuote", "(ItemClassString=\"X_C,Quantity=1)"},
                      WrittenValue{"textAfterGroup", "(a=1) trailing"}, WrittenValue{"parenthesisInAtom", "(a=1(2))"},
                      WrittenValue{"notAGroup", "1000"}, WrittenValue{"empty", ""},
                      WrittenValue{"tooDeep", std::string(200, '(') + std::string(200, ')')}),
    [](const ::testing::TestParamInfo<WrittenValue> &info) { return std::string(info.param.name); });

TEST(StructuredValue, FindsNestedFieldsWithoutLetterCaseOrSpaces)
{
    const StructuredValue value =
        parseStructuredValue("(ItemClassString=\"X_C\", Quantity=(MaxItemQuantity=1000, bIgnoreMultiplier=true))")
            .value();
    ASSERT_NE(structuredFieldAt(value, "quantity.bignoremultiplier"), nullptr);
    EXPECT_EQ(structuredFieldAt(value, "Quantity.bIgnoreMultiplier")->atom, "true");
    // The atom keeps its quotes as written, so the bare text has to be taken out with
    // unquotedAtom.
    EXPECT_EQ(unquotedAtom(structuredFieldAt(value, "ItemClassString")->atom), "X_C");
    EXPECT_EQ(structuredFieldAt(value, "Quantity.Missing"), nullptr);
    // ItemClassString holds an atom, so a path that goes on below it finds nothing.
    EXPECT_EQ(structuredFieldAt(value, "ItemClassString.Deeper"), nullptr);
}

TEST(StructuredValue, ChangesOnlyTheAtomItSets)
{
    StructuredValue value =
        parseStructuredValue("(ItemClassString=\"X_C\", Quantity=(MaxItemQuantity=1000, bIgnoreMultiplier=true))")
            .value();
    setStructuredField(value, "Quantity.MaxItemQuantity", "250");
    EXPECT_EQ(printStructuredValue(value),
              "(ItemClassString=\"X_C\", Quantity=(MaxItemQuantity=250, bIgnoreMultiplier=true))");
}

TEST(StructuredValue, BuildsARecordInTheGameSyntax)
{
    StructuredValue value;
    value.isGroup = true;
    setStructuredField(value, "ItemClassString", quotedAtom("PrimalItemResource_Stone_C"));
    // Quantity does not exist yet, so this call has to make the group; the next one must add to
    // that same group, not start a second.
    setStructuredField(value, "Quantity.MaxItemQuantity", "1000");
    setStructuredField(value, "Quantity.bIgnoreMultiplier", "true");
    EXPECT_EQ(
        printStructuredValue(value),
        "(ItemClassString=\"PrimalItemResource_Stone_C\",Quantity=(MaxItemQuantity=1000,bIgnoreMultiplier=true))");
}

TEST(StructuredValue, QuotesAndUnquotesStringsWithQuotesInside)
{
    EXPECT_EQ(quotedAtom("a \"b\", c\\"), "\"a \\\"b\\\", c\\\\\"");
    EXPECT_EQ(unquotedAtom(quotedAtom("a \"b\", c\\")), "a \"b\", c\\");
    EXPECT_EQ(unquotedAtom("plain"), "plain");
}

}  // namespace
