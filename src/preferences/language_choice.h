#pragma once

#include <optional>
#include <string_view>

// The language the host chose for the application: the system's, or one of its own.
enum class LanguageChoice { System, English, Japanese };

// The choice a stored name stands for ("system", "en", "ja"); none for anything else.
std::optional<LanguageChoice> parseLanguageChoice(std::string_view name);
std::string_view languageChoiceName(LanguageChoice choice);
