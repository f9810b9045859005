#pragma once

#include <string_view>

// How the settings form shows a value: "True" and "False" as a check box, a
// number as a text field with the numeric input hint, anything else as a plain
// text field.
enum class ValueKind { CheckBox, NumericText, Text };

ValueKind valueKindOf(std::string_view value);

// True when `value`, with white space at both ends ignored, is "Infinity" or
// "NaN" or a decimal number ("1", "1.", ".5", "-2.5E-3"), each with an optional
// sign. Hexadecimal, digit groups, a decimal comma, text after the number and
// the empty text are not numeric.
bool isNumeric(std::string_view value);
