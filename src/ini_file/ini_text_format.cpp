// Reading and writing the INI text of an IniDocument.
#include "ini_file/ini_document.h"
#include "ini_file/ini_whitespace.h"
#include "ini_file/utf8_validation.h"

#include <algorithm>
#include <string>

namespace {

// Calls `visit` for each line of `text`, without its terminator (CR LF, CR or
// LF). Text ending with a terminator gives no empty last line.
template <typename Visit> void forEachLine(std::string_view text, Visit &&visit)
{
    // Remembered across lines, so that text without any LF is not searched
    // again for each of its lines.
    std::size_t lineFeed = std::min(text.find('\n'), text.size());
    std::size_t start = 0;
    while (start < text.size()) {
        if (lineFeed < start)
            lineFeed = std::min(text.find('\n', start), text.size());
        const std::size_t end = std::min(text.substr(0, lineFeed).find('\r', start), lineFeed);
        visit(text.substr(start, end - start));
        const bool crLf = end + 1 < text.size() && text[end] == '\r' && text[end + 1] == '\n';
        start = end + (crLf ? 2 : 1);
    }
}

// Joins continuation lines: an indented line is glued, without its indentation,
// to the end of the line before it. Holds the line being built until the next
// line that starts a new one.
class LogicalLine final {
public:
    bool empty() const { return m_text.empty(); }
    std::string_view text() const { return m_joined ? std::string_view(m_buffer) : m_text; }

    void start(std::string_view line)
    {
        m_text = line;
        m_joined = false;
    }

    void continueWith(std::string_view line)
    {
        if (m_text.empty()) {
            start(line);
            return;
        }
        if (!m_joined) {
            m_buffer.assign(m_text);
            m_joined = true;
        }
        m_buffer.append(line);
        m_text = m_buffer;
    }

private:
    std::string_view m_text;
    std::string m_buffer;
    bool m_joined = false;
};

// The name of a section header "[name]", trimmed, or nothing when `line` is no
// header. The name runs from the first '[' to the last ']', which only white
// space may follow.
std::optional<std::string_view> headerName(std::string_view line)
{
    const std::string_view trimmed = trimWhitespace(line);
    if (trimmed.size() < 2 || trimmed.front() != '[' || trimmed.back() != ']')
        return std::nullopt;
    const std::string_view name = trimWhitespace(trimmed.substr(1, trimmed.size() - 2));
    if (name.empty())
        return std::nullopt;
    return name;
}

void appendEntries(std::string &text, const IniSection &entries)
{
    entries.forEachValue([&text](std::string_view key, std::string_view value) {
        text.append(key);
        text.append(" = ");
        text.append(value);
        text.push_back('\n');
    });
    if (entries.empty())
        text.push_back('\n');
}

std::size_t textSize(const IniSection &entries)
{
    std::size_t size = entries.empty() ? 1 : 0;
    entries.forEachValue(
        [&size](std::string_view key, std::string_view value) { size += key.size() + value.size() + 4; });
    return size;
}

}  // namespace

IniDocument IniDocument::parse(std::string_view utf8Text)
{
    IniDocument document;
    IniSection *current = &document.m_defaultEntries;

    const auto unrecognized = [](std::string_view line, std::size_t lineNumber) {
        return IniError("Unrecognized line: \"" + std::string(line) + "\"", lineNumber, std::string(line));
    };
    const auto interpret = [&](std::string_view line, std::size_t lineNumber) {
        if (const std::optional<std::string_view> name = headerName(line)) {
            // Before the insertion, which may move the sections and so `current`.
            current->shrinkToFit();
            try {
                document.insertSection(*name);
            } catch (const IniError &error) {
                throw IniError(error.what(), lineNumber, std::string(line));
            }
            current = &document.m_namedSections.back().entries;
            return;
        }
        const std::size_t equals = line.find('=');
        if (equals == 0 || equals == std::string_view::npos)
            throw unrecognized(line, lineNumber);
        current->add(trimWhitespace(line.substr(0, equals)), trimWhitespace(line.substr(equals + 1)));
    };

    LogicalLine pending;
    std::size_t lineNumber = 0;
    // Where the pending line starts in the text, for the error that rejects it.
    std::size_t pendingLineNumber = 0;
    forEachLine(utf8Text, [&](std::string_view line) {
        ++lineNumber;
        // Two broken characters could join into white space across a
        // continuation and give an empty key, so such lines go no further.
        if (!isUtf8(line))
            throw unrecognized(line, lineNumber);
        const std::string_view content = trimLeadingWhitespace(line);
        if (content.empty() || content.front() == ';' || content.front() == '#')
            return;
        if (content.size() != line.size()) {
            if (pending.empty())
                pendingLineNumber = lineNumber;
            pending.continueWith(content);
            return;
        }
        if (!pending.empty())
            interpret(pending.text(), pendingLineNumber);
        pending.start(line);
        pendingLineNumber = lineNumber;
    });
    if (!pending.empty())
        interpret(pending.text(), pendingLineNumber);
    current->shrinkToFit();
    return document;
}

std::string IniDocument::toText() const
{
    std::size_t size = textSize(m_defaultEntries);
    for (const NamedSection &section : m_namedSections)
        size += section.name.size() + 3 + textSize(section.entries);

    std::string text;
    text.reserve(size);
    appendEntries(text, m_defaultEntries);
    for (const NamedSection &section : m_namedSections) {
        text.push_back('[');
        text.append(section.name);
        text.append("]\n");
        appendEntries(text, section.entries);
    }
    return text;
}
