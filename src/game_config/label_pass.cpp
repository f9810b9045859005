#include "game_config/label_pass.h"

#include "game_config/translations.h"

void applyLabelPass(IniDocument &document)
{
    const std::vector<std::string> sections = document.sectionNames();
    for (const std::string &section : sections) {
        const std::string targetSection = reverseSectionMappings().find(section).value_or(section);
        const std::vector<std::string> keys = document.keysOf(section).value();
        for (const std::string &key : keys) {
            const std::string targetKey = reverseKeyMappings().find(key).value_or(key);
            // Writing a key onto itself would change nothing but could fold a
            // repeated key into one value.
            if (targetSection == section && targetKey == key)
                continue;
            document.setValues(targetSection, targetKey, document.valuesOf(section, key).value());
        }
    }
}
