/*
 * Pairs each section name with its keys.
 */
#include "ini_file/config_extensions.h"

SectionKeys allSectionsAndKeys(const IniDocument &document)
{
    SectionKeys result;
    for (std::string &name : document.sectionNames()) {
        // Looked up before the next line moves the name away.
        std::vector<std::string> keys = document.keysOf(name).value_or(std::vector<std::string>{});
        result.emplace_back(std::move(name), std::move(keys));
    }
    return result;
}
