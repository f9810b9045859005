#pragma once

#include <string>
#include <string_view>
#include <vector>

// The display categories of the server file's keys: two sections have them,
// ServerSettings with seven and ScalabilityGroups with one. Everything is in the
// order in which the settings screen shows it.
struct KeyCategory {
    std::string label;
    std::vector<std::string> keys;
};

struct SectionCategories {
    std::string section;
    std::vector<KeyCategory> categories;
};

const std::vector<SectionCategories> &keyCategories();

// True when a category of `section` lists exactly `key`; false for every section
// without categories.
bool isInAnyCategory(std::string_view section, std::string_view key);
