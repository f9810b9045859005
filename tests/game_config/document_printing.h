#pragma once

#include "ini_file/ini_document.h"

#include <ostream>

// Lets test failures show a document as its INI text.
void PrintTo(const IniDocument &document, std::ostream *out);
