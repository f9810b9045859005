#pragma once

#include <stdexcept>

// The one error type of the INI document. Its what() is the whole message, one of
// "Unrecognized line: \"…\"", "DuplicateSectionError", "ValueError" and
// "NoSectionError".
class IniError final : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
