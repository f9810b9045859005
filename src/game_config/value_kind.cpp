#include "game_config/value_kind.h"

#include "ini_file/ini_whitespace.h"

namespace {

bool isDigit(char character) { return character >= '0' && character <= '9'; }

// Consumes the ASCII digits at the start of `text` and tells how many there were.
std::size_t skipDigits(std::string_view &text)
{
    std::size_t count = 0;
    while (count < text.size() && isDigit(text[count]))
        ++count;
    text.remove_prefix(count);
    return count;
}

bool skipSign(std::string_view &text)
{
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        text.remove_prefix(1);
        return true;
    }
    return false;
}

// Mantissa: digits with an optional "." and more digits, or "." and digits.
bool skipMantissa(std::string_view &text)
{
    const std::size_t integerDigits = skipDigits(text);
    if (text.empty() || text.front() != '.')
        return integerDigits > 0;
    text.remove_prefix(1);
    const std::size_t fractionDigits = skipDigits(text);
    return integerDigits > 0 || fractionDigits > 0;
}

// Exponent: "e" or "E", an optional sign and at least one digit.
bool skipExponent(std::string_view &text)
{
    if (text.empty() || (text.front() != 'e' && text.front() != 'E'))
        return false;
    text.remove_prefix(1);
    skipSign(text);
    return skipDigits(text) > 0;
}

}  // namespace

ValueKind valueKindOf(std::string_view value)
{
    if (value == "True" || value == "False")
        return ValueKind::CheckBox;
    return isNumeric(value) ? ValueKind::NumericText : ValueKind::Text;
}

bool isNumeric(std::string_view value)
{
    std::string_view rest = trimWhitespace(value);
    skipSign(rest);
    if (rest == "Infinity" || rest == "NaN")
        return true;
    if (!skipMantissa(rest))
        return false;
    if (!rest.empty() && !skipExponent(rest))
        return false;
    return rest.empty();
}
