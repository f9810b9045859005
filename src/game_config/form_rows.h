#pragma once

#include "ini_file/ini_document.h"
#include "game_config/settings_form_items.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

// One row of the game settings form below its start rows, held by position in
// the document: a category heading, or one value of one key (a key that the file
// repeats has a row per value). A large file has hundreds of thousands of rows,
// so a row is a few integers; its text is read from the document only while the
// row is on the screen.
struct FormRow {
    enum class Kind : std::uint8_t { Heading, Value };

    Kind kind = Kind::Heading;
    // A heading: the category's place in categoryTitles(). A value: the
    // section's place among the document's named sections.
    std::uint32_t section = 0;
    std::uint32_t key = 0;
    std::uint32_t value = 0;

    bool operator==(const FormRow &) const = default;
};

// The titles of the catalogue's categories, in the form's order.
const std::vector<std::string> &categoryTitles();

// The key's words set apart, each with a capital, as an English reader names
// the setting: "ServerAdminPassword" gives "Server Admin Password",
// "RCONEnabled" "RCON Enabled", "PvPDinoDecay" "PvP Dino Decay",
// "bAllowFlyerSpeedLeveling" "Allow Flyer Speed Leveling"; underscores and
// dots part words too.
std::string keyWords(std::string_view key);

// What a search keeps: the rows whose key, the key's words set apart ("admin
// password" finds ServerAdminPassword), the key's label, the section or the
// category heading above them contains the text, ignoring the letter case of
// Latin letters. An empty text keeps everything.
class FormSearch final {
public:
    explicit FormSearch(std::string_view text = {});

    bool empty() const { return m_folded.empty(); }
    bool matches(std::string_view text) const;
    // Whether the label of `key` matches; the catalogue's labels are looked at
    // once per search, not once per row.
    bool labelMatches(std::string_view key) const;

private:
    std::string m_folded;
    std::unordered_set<std::string_view> m_keysWithMatchingLabels;
};

// The rows of the form in order: the values of the uncategorized keys, section
// by section; then each category's heading followed by the values of its keys
// that the document holds. With a search, only matching value rows stay, and a
// heading stays while any row under it does.
std::vector<FormRow> buildFormRows(const IniDocument &document, const FormSearch &search = FormSearch());

// What a value row shows, from the document as it is now.
FormItem formItemOf(const IniDocument &document, const FormRow &row);
