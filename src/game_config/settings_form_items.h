#pragma once

#include "ini_file/ini_document.h"
#include "game_config/value_kind.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// One row of the game settings form, worked out from the document: a category
// heading, or the control of one key with the value the document holds.
struct FormItem {
    enum class Kind { Heading, CheckBox, NumericText, Text };

    Kind kind = Kind::Heading;
    std::string section;  // empty for a heading
    std::string key;  // empty for a heading
    // The heading's title, or the key's label.
    std::string label;
    std::string value;
    // The field hides what it holds (the server passwords).
    bool secret = false;
    // Which of the key's values the control shows, for a key the file repeats.
    std::size_t valueIndex = 0;
    std::size_t valueCount = 1;

    bool operator==(const FormItem &) const = default;
};

// The controls of the keys that no category of their section lists, section by
// section in the document's order; the default section is never shown.
std::vector<FormItem> buildUncategorizedKeys(const IniDocument &document);

// For every category of the key catalogue, in its order: the heading, even when
// the document holds none of its keys, then a control for each of its keys that
// the document holds in the category's section.
std::vector<FormItem> buildCategorizedSections(const IniDocument &document);

// The whole form below its fixed start: uncategorized keys, then the categories.
std::vector<FormItem> buildFormItems(const IniDocument &document);

// The control of one key that the document holds.
FormItem buildKeyItem(const std::string &section, const std::string &key, const IniDocument &document);

// The control for a value: a check box, a numeric or a plain text field.
FormItem::Kind formItemKindOf(std::string_view value);

bool isKeyCategorized(std::string_view section, std::string_view key);

// The key's label in the catalogue or among the added labels, or the key itself.
std::string labelOfKey(const std::string &key);

// Stores what a control shows for a key. The form shows a key's last value, so
// an edit replaces that value only: a key that the file repeats keeps its other
// values.
void setShownValue(IniDocument &document, std::string_view section, std::string_view key, std::string_view value);
// Stores what the control of one of the key's values shows; the other values stay.
void setShownValue(IniDocument &document, std::string_view section, std::string_view key, std::size_t valueIndex,
                   std::string_view value);
