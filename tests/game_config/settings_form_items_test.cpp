/*
 * Checks how an IniDocument becomes the rows of the settings form and how an edit goes back into
 * it. The catalogue from keyCategories decides which keys stand under which heading and in what
 * order, and the remaining keys come first without a heading. The tests turn the rows into strings
 * with describe, so that one vector comparison covers kind, place, value, secrecy and order
 * together. Labels of key rows are not part of those strings and have a test of their own.
 */
#include "game_config/key_categories.h"
#include "game_config/settings_form_items.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// "heading:<title>", "check:<section>/<key>=<value>" or "text:…", "number:…",
// with "(secret)" for hidden text: the form as one readable line per row.
std::vector<std::string> describe(const std::vector<FormItem> &items)
{
    std::vector<std::string> lines;
    for (const FormItem &item : items) {
        switch (item.kind) {
        case FormItem::Kind::Heading:
            lines.push_back("heading:" + item.label);
            // A heading is complete with its label, so it skips the section, key and value that
            // the other kinds get after the switch.
            continue;
        case FormItem::Kind::CheckBox:
            // Each key row starts with its prefix alone; the line after the switch completes it
            // through lines.back().
            lines.push_back("check:");
            break;
        case FormItem::Kind::NumericText:
            lines.push_back("number:");
            break;
        case FormItem::Kind::Text:
            lines.push_back("text:");
            break;
        }
        lines.back() += item.section + "/" + item.key + "=" + item.value + (item.secret ? "(secret)" : "");
    }
    return lines;
}

std::vector<std::string> allHeadings()
{
    // Read from the catalogue itself, in its own order of sections and categories, so the tests
    // that use it need no change when a category is added or moved.
    std::vector<std::string> headings;
    for (const SectionCategories &section : keyCategories()) {
        for (const KeyCategory &category : section.categories)
            headings.push_back("heading:" + category.label);
    }
    return headings;
}

TEST(SettingsForm, ShowsUncategorizedKeysFirstThenEveryCategoryInTheCataloguesOrder)
{
    // Hidden stands before the first section and gets no row at all. The rest of the text is out
    // of the catalogue's order on purpose: DifficultyOffset comes before DayCycleSpeedScale here
    // but after it in the form.
    const IniDocument document = IniDocument::parse("Hidden=1\n"
                                                    "[SessionSettings]\n"
                                                    "SessionName=My Ark\n"
                                                    "[ServerSettings]\n"
                                                    "serverPVE=True\n"
                                                    "RCONPort=27020\n"
                                                    "ServerPVE=False\n"
                                                    "DifficultyOffset=1.000000\n"
                                                    "DayCycleSpeedScale=2\n"
                                                    "[Mod]\n"
                                                    "XPMultiplier=3\n"
                                                    "[ScalabilityGroups]\n"
                                                    "sg.ShadowQuality=3\n");
    // Uncategorized rows follow the document through its sections: SessionSettings,
    // ServerSettings, then Mod. A heading appears even when no key of its category is present, as
    // with the five from トライブ to 建築.
    const std::vector<std::string> expected{
        "text:SessionSettings/SessionName=My Ark",
        "number:ServerSettings/RCONPort=27020",
        // Keys compare exactly: a capital S is another, uncategorized key.
        "check:ServerSettings/ServerPVE=False",
        // A categorized key in another section is shown with the uncategorized.
        "number:Mod/XPMultiplier=3",
        "heading:時間設定",
        "number:ServerSettings/DayCycleSpeedScale=2",
        // Within a category, the catalogue's order, not the file's.
        "heading:ゲーム設定",
        "number:ServerSettings/DifficultyOffset=1.000000",
        "check:ServerSettings/serverPVE=True",
        "heading:トライブ",
        "heading:資源",
        "heading:恐竜",
        "heading:プレイヤー",
        "heading:建築",
        "heading:グラフィック",
        "number:ScalabilityGroups/sg.ShadowQuality=3",
    };
    EXPECT_EQ(describe(buildFormItems(document)), expected);
}

TEST(SettingsForm, ADocumentWithoutCataloguedSectionsShowsEveryHeadingAlone)
{
    EXPECT_EQ(describe(buildFormItems(IniDocument())), allHeadings());

    // The key is catalogued, but not for the section Other, so it comes before the headings
    // without one of its own. It is a text row because the kind follows the value, and x is not a
    // number.
    std::vector<std::string> expected{"text:Other/DifficultyOffset=x"};
    const std::vector<std::string> headings = allHeadings();
    expected.insert(expected.end(), headings.begin(), headings.end());
    EXPECT_EQ(describe(buildFormItems(IniDocument::parse("[Other]\nDifficultyOffset=x\n"))), expected);
}

TEST(SettingsForm, LabelsKeysFromTheCatalogueOrWithTheKeyItself)
{
    const IniDocument document = IniDocument::parse("[ServerSettings]\n"
                                                    "AllowCaveBuildingPvE=False\n"
                                                    "CustomKey=a\n"
                                                    "[Other]\n"
                                                    "DifficultyOffset=1\n");
    // The catalogue's label begins with a space, and the form passes it on untrimmed.
    EXPECT_EQ(buildKeyItem("ServerSettings", "AllowCaveBuildingPvE", document).label,
              " PvEモードも洞窟内に建物を建築可能にする");
    EXPECT_EQ(buildKeyItem("ServerSettings", "CustomKey", document).label, "CustomKey");
    // Labels depend on the key alone.
    EXPECT_EQ(buildKeyItem("Other", "DifficultyOffset", document).label, "難易度レベル");
}

TEST(SettingsForm, HidesThePasswordsInWhicheverSectionTheyStand)
{
    const IniDocument document = IniDocument::parse("[ServerSettings]\n"
                                                    "ServerAdminPassword=1234\n"
                                                    "ServerPassword=secret\n"
                                                    "[Other]\n"
                                                    "ServerPassword=\n"
                                                    "serverpassword=shown\n");
    // Kind and secrecy are decided separately: 1234 gives a number row that is still hidden. An
    // empty password is hidden too, and serverpassword is shown because key names compare with
    // their case.
    EXPECT_EQ(describe(buildUncategorizedKeys(document)),
              (std::vector<std::string>{"number:ServerSettings/ServerAdminPassword=1234(secret)",
                                        "text:ServerSettings/ServerPassword=secret(secret)",
                                        "text:Other/ServerPassword=(secret)", "text:Other/serverpassword=shown"}));
}

TEST(SettingsForm, AnEditReplacesTheShownValueAndKeepsTheOtherValuesOfARepeatedKey)
{
    IniDocument document = IniDocument::parse("[S]\n"
                                              "Single=1\n"
                                              "Repeated=a\n"
                                              "Repeated=b\n"
                                              "Repeated=c\n");
    // Of several values for one key the form shows the last.
    EXPECT_EQ(buildKeyItem("S", "Repeated", document).value, "c");

    setShownValue(document, "S", "Single", "2");
    setShownValue(document, "S", "Repeated", "z");
    EXPECT_EQ(document.valuesOf("S", "Single"), (std::vector<std::string>{"2"}));
    // Only the c that was on show gives way to z. Writing one value for the whole key would drop a
    // and b, which the user never saw in the form.
    EXPECT_EQ(document.valuesOf("S", "Repeated"), (std::vector<std::string>{"a", "b", "z"}));
}

}  // namespace
