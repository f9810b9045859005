/*
 * Checks the INI document as a value that is parsed, edited and written back as text. Most tests
 * start from `sample()` and pin down the rules for order, names, repeated keys and the default
 * section, which holds the keys before the first header. Edits that are refused throw `IniError`,
 * and `expectFailureLeavesDocument` makes sure they changed nothing.
 */
#include "ini_file/config_extensions.h"
#include "ini_file/ini_document.h"
#include "ini_file_test_support.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using Keys = std::vector<std::string>;

// Holds one example of each special case: a key before any header, an empty value, a repeated key
// and a section without keys.
IniDocument sample()
{
    return IniDocument::parse("top=1\n"
                              "[ServerSettings]\n"
                              "DifficultyOffset=1.0\n"
                              "ServerPassword=\n"
                              "ConfigOverrideItemMaxQuantity=(A)\n"
                              "ConfigOverrideItemMaxQuantity=(B)\n"
                              "[SessionSettings]\n"
                              "SessionName=My server\n"
                              "[Empty]\n");
}

// Runs `change`, expects it to throw IniError with `message`, and expects the
// document to be as before.
void expectFailureLeavesDocument(IniDocument &document, const std::function<void()> &change, const std::string &message)
{
    // The copy shares nothing with the document, so the comparison at the end notices a change
    // made before the throw.
    const IniDocument before = document;
    try {
        change();
        ADD_FAILURE() << "expected " << message;
    } catch (const IniError &error) {
        EXPECT_EQ(std::string(error.what()), message);
    }
    EXPECT_EQ(document, before);
}

TEST(IniDocument, StartsEmpty)
{
    const IniDocument document;
    EXPECT_TRUE(document.sectionNames().empty());
    // The default section exists even in an empty document and has an empty list of keys; an
    // unknown section gives no list at all.
    EXPECT_EQ(document.keysOf("default"), Keys{});
    EXPECT_EQ(document.keysOf("ServerSettings"), std::nullopt);
    EXPECT_EQ(document, IniDocument::parse(""));
}

TEST(IniDocument, ListsSectionsAndKeysInOrderWithoutTheDefaultSection)
{
    const IniDocument document = sample();
    EXPECT_EQ(document.sectionNames(), (Keys{"ServerSettings", "SessionSettings", "Empty"}));
    // The repeated key is listed once, at the place where it first appeared.
    EXPECT_EQ(document.keysOf("ServerSettings"),
              (Keys{"DifficultyOffset", "ServerPassword", "ConfigOverrideItemMaxQuantity"}));
    EXPECT_EQ(document.keysOf("Empty"), Keys{});
    EXPECT_EQ(allSectionsAndKeys(document),
              (SectionKeys{{"ServerSettings", {"DifficultyOffset", "ServerPassword", "ConfigOverrideItemMaxQuantity"}},
                           {"SessionSettings", {"SessionName"}},
                           {"Empty", {}}}));
}

TEST(IniDocument, TakesDefaultInAnyCaseAsTheDefaultSectionExceptForContainsSection)
{
    IniDocument document = sample();
    // False although the section has the key `top`: this question is about named sections.
    EXPECT_FALSE(document.containsSection("default"));
    EXPECT_EQ(document.valueOf("DEFAULT", "top"), "1");
    EXPECT_TRUE(document.hasKey("Default", "top"));
    document.setValue("DeFaUlT", "added", "2");
    EXPECT_EQ(document.keysOf("default"), (Keys{"top", "added"}));
    // 8 characters for the first line, 10 for the second and the bracket make 19. The default
    // section is written first and without a header, and a key added to it must not land behind a
    // named section.
    EXPECT_EQ(document.toText().substr(0, 19), "top = 1\nadded = 2\n[");
}

TEST(IniDocument, InsertSectionAppendsAndRejectsDefaultAndDuplicates)
{
    IniDocument document = sample();
    document.insertSection("New");
    EXPECT_EQ(document.sectionNames().back(), "New");
    EXPECT_TRUE(document.containsSection("New"));
    expectFailureLeavesDocument(
        document, [&] { document.insertSection("dEFAULT"); }, "ValueError");
    expectFailureLeavesDocument(
        document, [&] { document.insertSection("SessionSettings"); }, "DuplicateSectionError");
    // Just the default section's name ignores case. Other names are compared exactly, so these two
    // are new: three from the sample, `New` and these make 6.
    document.insertSection("sessionsettings");
    document.insertSection(" SessionSettings");
    EXPECT_EQ(document.sectionNames().size(), 6u);
}

TEST(IniDocument, EraseSectionRemovesNamedSectionsAndEmptiesTheDefaultOne)
{
    IniDocument document = sample();
    EXPECT_TRUE(document.eraseSection("ServerSettings"));
    EXPECT_FALSE(document.eraseSection("ServerSettings"));
    EXPECT_FALSE(document.hasKey("ServerSettings", "DifficultyOffset"));
    EXPECT_EQ(document.sectionNames(), (Keys{"SessionSettings", "Empty"}));
    EXPECT_EQ(document.valueOf("SessionSettings", "SessionName"), "My server");

    // Empties the section but returns false, because the default section itself cannot be removed.
    EXPECT_FALSE(document.eraseSection("Default"));
    EXPECT_EQ(document.keysOf("default"), Keys{});

    // A section inserted again goes to the end and starts empty: neither its old place nor its old
    // keys come back.
    document.insertSection("ServerSettings");
    EXPECT_EQ(document.sectionNames().back(), "ServerSettings");
    EXPECT_EQ(document.keysOf("ServerSettings"), Keys{});
}

TEST(IniDocument, SetValueReplacesInPlaceOrAppends)
{
    IniDocument document = sample();
    // A key that exists keeps its place and a new one goes to the end of its section. A missing
    // section is not created on the way but refused.
    document.setValue("ServerSettings", "DifficultyOffset", "5.0");
    document.setValue("ServerSettings", "serverPVE", "True");
    EXPECT_EQ(document.keysOf("ServerSettings"),
              (Keys{"DifficultyOffset", "ServerPassword", "ConfigOverrideItemMaxQuantity", "serverPVE"}));
    EXPECT_EQ(document.valueOf("ServerSettings", "DifficultyOffset"), "5.0");
    expectFailureLeavesDocument(
        document, [&] { document.setValue("Missing", "a", "b"); }, "NoSectionError");
}

TEST(IniDocument, TellsAnEmptyValueFromAMissingKey)
{
    const IniDocument document = sample();
    EXPECT_TRUE(document.hasKey("ServerSettings", "ServerPassword"));
    EXPECT_EQ(document.valueOf("ServerSettings", "ServerPassword"), "");
    // Keys are case sensitive, so this one is missing, while the empty password above is a value.
    EXPECT_FALSE(document.hasKey("ServerSettings", "serverpassword"));
    EXPECT_EQ(document.valueOf("ServerSettings", "serverpassword"), std::nullopt);
    EXPECT_EQ(document.valueOf("Missing", "ServerPassword"), std::nullopt);
    EXPECT_FALSE(document.hasKey("Missing", "ServerPassword"));
}

// The parser trims the spaces around keys and values, but names and values passed in directly are
// kept and looked up exactly as they are.
TEST(IniDocument, LeavesArgumentsUntrimmed)
{
    IniDocument document;
    document.insertSection(" S ");
    document.setValue(" S ", " key ", " value ");
    EXPECT_FALSE(document.containsSection("S"));
    EXPECT_FALSE(document.hasKey(" S ", "key"));
    EXPECT_EQ(document.valueOf(" S ", " key "), " value ");
}

TEST(IniDocument, KeepsEveryValueOfARepeatedKey)
{
    IniDocument document = sample();
    const std::string section = "ServerSettings";
    const std::string key = "ConfigOverrideItemMaxQuantity";
    // With several values the last one wins; `valuesOf` and `entriesOf` give them all in the order
    // of the file.
    EXPECT_EQ(document.valueOf(section, key), "(B)");
    EXPECT_EQ(document.valuesOf(section, key), (Keys{"(A)", "(B)"}));
    EXPECT_EQ(document.entriesOf(section),
              (IniDocument::Entries{{"DifficultyOffset", "1.0"}, {"ServerPassword", ""}, {key, "(A)"}, {key, "(B)"}}));

    document.setValues(section, key, {"(C)", "(D)", "(E)"});
    EXPECT_EQ(document.valuesOf(section, key), (Keys{"(C)", "(D)", "(E)"}));
    // Replaces all three values with one, so it is no way to append; the key keeps its place at
    // the end.
    document.setValue(section, key, "(F)");
    EXPECT_EQ(document.valuesOf(section, key), Keys{"(F)"});
    EXPECT_EQ(document.keysOf(section).value().back(), key);

    // An empty list is refused and not taken as a removal, so the key still has "(F)" afterwards.
    expectFailureLeavesDocument(
        document, [&] { document.setValues(section, key, {}); }, "ValueError");
    expectFailureLeavesDocument(
        document, [&] { document.setValues("Missing", key, {"x"}); }, "NoSectionError");
    EXPECT_EQ(document.valuesOf(section, "Missing"), std::nullopt);
    EXPECT_EQ(document.entriesOf("Missing"), std::nullopt);
}

TEST(IniDocument, CopiesAreIndependentValues)
{
    const IniDocument original = sample();
    IniDocument copy = original;
    EXPECT_EQ(copy, original);
    copy.setValue("SessionSettings", "SessionName", "Other");
    EXPECT_NE(copy, original);
    EXPECT_EQ(original.valueOf("SessionSettings", "SessionName"), "My server");
}

// Equality is stricter than equal lookups: the order of sections and keys counts, and so do the
// earlier values of a repeated key, though `valueOf` gives 2 for both documents in the third
// comparison. Spacing and the kind of line end do not count.
TEST(IniDocument, ComparesOrderAndEveryValue)
{
    EXPECT_NE(IniDocument::parse("[A]\n[B]\n"), IniDocument::parse("[B]\n[A]\n"));
    EXPECT_NE(IniDocument::parse("[A]\na=1\nb=2\n"), IniDocument::parse("[A]\nb=2\na=1\n"));
    EXPECT_NE(IniDocument::parse("[A]\na=1\na=2\n"), IniDocument::parse("[A]\na=2\n"));
    EXPECT_NE(IniDocument::parse("[A]\na=1\na=2\n"), IniDocument::parse("[A]\na=1\na=3\n"));
    EXPECT_NE(IniDocument::parse("a=1\n"), IniDocument::parse("[A]\na=1\n"));
    EXPECT_EQ(IniDocument::parse("[A]\na = 1\r\n"), IniDocument::parse("[A]\na=1  "));
}

TEST(IniDocument, StaysCorrectThroughManyEdits)
{
    IniDocument document = sample();
    // The length swings with `i % 50`, so a new value is sometimes longer and sometimes shorter
    // than the one it replaces.
    const auto valueFor = [](int i) {
        return "value" + std::to_string(i) + std::string(static_cast<std::size_t>(i % 50), 'x');
    };
    for (int i = 0; i < 5000; ++i) {
        document.setValue("ServerSettings", "DifficultyOffset", valueFor(i));
        document.setValue("ServerSettings", "Key" + std::to_string(i % 7), valueFor(i));
    }
    // The last round is i = 4999. As 4998 is 7 times 714, `Key0` was last written in round 4998
    // and `Key1` in round 4999.
    EXPECT_EQ(document.valueOf("ServerSettings", "DifficultyOffset"), valueFor(4999));
    EXPECT_EQ(document.valueOf("ServerSettings", "Key0"), valueFor(4998));
    EXPECT_EQ(document.valueOf("ServerSettings", "Key1"), valueFor(4999));
    EXPECT_EQ(document.valuesOf("ServerSettings", "ConfigOverrideItemMaxQuantity"), (Keys{"(A)", "(B)"}));
    // The sample's three keys and `Key0` to `Key6`: ten thousand edits must not leave duplicates
    // behind.
    EXPECT_EQ(document.keysOf("ServerSettings").value().size(), 10u);
    // The text has to give the same document again, with order and repeated values intact.
    EXPECT_EQ(IniDocument::parse(document.toText()), document);
}

}  // namespace
