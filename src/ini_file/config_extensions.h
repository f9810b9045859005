#pragma once

#include "ini_file/ini_document.h"

#include <string>
#include <utility>
#include <vector>

using SectionKeys = std::vector<std::pair<std::string, std::vector<std::string>>>;

// Every named section of `document`, in order, with its keys in order; a section
// without keys has an empty list. The default section is not listed.
SectionKeys allSectionsAndKeys(const IniDocument &document);
