#include "game_config/settings_form_items.h"

#include "ini_file/config_extensions.h"
#include "game_config/key_categories.h"
#include "game_config/translations.h"

namespace {

}  // namespace

FormItem::Kind formItemKindOf(std::string_view value)
{
    switch (valueKindOf(value)) {
    case ValueKind::CheckBox:
        return FormItem::Kind::CheckBox;
    case ValueKind::NumericText:
        return FormItem::Kind::NumericText;
    case ValueKind::Text:
        break;
    }
    return FormItem::Kind::Text;
}

namespace {

bool isSecretKey(std::string_view key) { return key == "ServerAdminPassword" || key == "ServerPassword"; }

}  // namespace

std::vector<FormItem> buildUncategorizedKeys(const IniDocument &document)
{
    std::vector<FormItem> items;
    for (const auto &[section, keys] : allSectionsAndKeys(document)) {
        for (const std::string &key : keys) {
            if (!isKeyCategorized(section, key))
                items.push_back(buildKeyItem(section, key, document));
        }
    }
    return items;
}

std::vector<FormItem> buildCategorizedSections(const IniDocument &document)
{
    std::vector<FormItem> items;
    for (const SectionCategories &section : keyCategories()) {
        for (const KeyCategory &category : section.categories) {
            FormItem heading;
            heading.label = category.label;
            items.push_back(std::move(heading));
            for (const std::string &key : category.keys) {
                if (document.hasKey(section.section, key))
                    items.push_back(buildKeyItem(section.section, key, document));
            }
        }
    }
    return items;
}

std::vector<FormItem> buildFormItems(const IniDocument &document)
{
    std::vector<FormItem> items = buildUncategorizedKeys(document);
    std::vector<FormItem> categorized = buildCategorizedSections(document);
    items.insert(items.end(), std::make_move_iterator(categorized.begin()), std::make_move_iterator(categorized.end()));
    return items;
}

FormItem buildKeyItem(const std::string &section, const std::string &key, const IniDocument &document)
{
    std::string value = document.valueOf(section, key).value_or(std::string());
    const FormItem::Kind kind = formItemKindOf(value);
    return {.kind = kind,
            .section = section,
            .key = key,
            .label = labelOfKey(key),
            .value = std::move(value),
            .secret = isSecretKey(key)};
}

bool isKeyCategorized(std::string_view section, std::string_view key) { return isInAnyCategory(section, key); }

std::string labelOfKey(const std::string &key)
{
    if (std::optional<std::string> label = keyMappings().find(key))
        return *label;
    return addedKeyLabels().find(key).value_or(key);
}

void setShownValue(IniDocument &document, std::string_view section, std::string_view key, std::string_view value)
{
    std::vector<std::string> values = document.valuesOf(section, key).value_or(std::vector<std::string>{});
    if (values.size() <= 1) {
        document.setValue(section, key, value);
        return;
    }
    values.back() = std::string(value);
    document.setValues(section, key, values);
}

void setShownValue(IniDocument &document, std::string_view section, std::string_view key, std::size_t valueIndex,
                   std::string_view value)
{
    std::vector<std::string> values = document.valuesOf(section, key).value_or(std::vector<std::string>{});
    if (values.size() <= 1 || valueIndex >= values.size()) {
        setShownValue(document, section, key, value);
        return;
    }
    values[valueIndex] = std::string(value);
    document.setValues(section, key, values);
}
