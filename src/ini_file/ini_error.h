#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <utility>

// The one error type of the INI document. Its what() is the whole message, one of
// "Unrecognized line: \"…\"", "DuplicateSectionError", "ValueError" and
// "NoSectionError".
//
// A parse failure also tells where it happened: the number of the file's line
// (counted from 1) on which the rejected line starts, and that line as joined
// from its continuations. Other failures have line number 0.
class IniError final : public std::runtime_error {
public:
    explicit IniError(const std::string &message, std::size_t lineNumber = 0, std::string line = {})
        : std::runtime_error(message), m_lineNumber(lineNumber), m_line(std::move(line))
    {
    }

    std::size_t lineNumber() const { return m_lineNumber; }
    const std::string &line() const { return m_line; }

private:
    std::size_t m_lineNumber;
    std::string m_line;
};
