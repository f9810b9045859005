#include "preferences/language_choice.h"

#include <array>
#include <utility>

namespace {

constexpr std::array<std::pair<LanguageChoice, std::string_view>, 3> names{{
    {LanguageChoice::System, "system"},
    {LanguageChoice::English, "en"},
    {LanguageChoice::Japanese, "ja"},
}};

}  // namespace

std::optional<LanguageChoice> parseLanguageChoice(std::string_view name)
{
    for (const auto &[choice, choiceName] : names) {
        if (choiceName == name)
            return choice;
    }
    return std::nullopt;
}

std::string_view languageChoiceName(LanguageChoice choice)
{
    for (const auto &[known, name] : names) {
        if (known == choice)
            return name;
    }
    return names.front().second;
}
