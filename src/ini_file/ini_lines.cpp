/*
 * Edits INI text as a list of strings that join back into the input byte for byte. Queries parse
 * that list afresh through locate(), which pairs an entry's key and value with its position in
 * m_lines, so no second copy of the entries has to be kept in step. Edits find their positions the
 * same way, then rewrite, insert or erase whole elements. A position holds only until the next
 * insertion or erasure, so positions are gathered first and erased from the back.
 */
#include "ini_file/ini_lines.h"

#include "ini_file/ini_whitespace.h"

#include <algorithm>
#include <cctype>
#include <optional>

namespace {

// Built piece by piece: GCC 12 takes `"[" + std::string(...)` at -O3 for an overlapping copy (-Wrestrict).
std::string sectionHeader(std::string_view section, std::string_view lineEnd)
{
    std::string header;
    header.reserve(section.size() + lineEnd.size() + 2);
    header += '[';
    header += section;
    header += ']';
    header += lineEnd;
    return header;
}

// Folds byte by byte, so a multi-byte UTF-8 letter is not folded as a letter. The casts matter:
// std::tolower is undefined for a negative char, which such bytes can be.
bool sameName(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

std::string_view withoutLineEnd(std::string_view line)
{
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
        line.remove_suffix(1);
    return line;
}

// Empty when the line has no break, as the last line of a text may. The view points into `line`.
std::string_view lineEndOf(std::string_view line) { return line.substr(withoutLineEnd(line).size()); }

// Looks at the first character only, so callers trim leading white space first.
bool isSkipped(std::string_view content) { return content.empty() || content.front() == ';' || content.front() == '#'; }

// "[ A ]" gives "A"; "[]", "[ ]" and "[A] ; note" are no headers. The name is a view into `line`.
std::optional<std::string_view> headerName(std::string_view line)
{
    const std::string_view trimmed = trimWhitespace(withoutLineEnd(line));
    if (trimmed.size() < 2 || trimmed.front() != '[' || trimmed.back() != ']')
        return std::nullopt;
    const std::string_view name = trimWhitespace(trimmed.substr(1, trimmed.size() - 2));
    if (name.empty())
        return std::nullopt;
    return name;
}

// True for an indented line with content; an indented comment or a blank line continues nothing.
bool continuesLine(std::string_view line)
{
    const std::string_view content = withoutLineEnd(line);
    const std::string_view trimmed = trimLeadingWhitespace(content);
    return !isSkipped(trimmed) && trimmed.size() != content.size();
}

}  // namespace

// Cuts after "\r\n", a lone '\r' or a lone '\n' and keeps the break with its line. "a=1,\r\n
// 2\r\nb=3" becomes two elements, "a=1,\r\n  2\r\n" and "b=3". An indented line after a header,
// comment or blank line has no entry to join and stands alone.
IniLines IniLines::fromText(std::string_view utf8Text)
{
    IniLines lines;
    std::size_t start = 0;
    while (start < utf8Text.size()) {
        std::size_t end = utf8Text.find_first_of("\r\n", start);
        if (end == std::string_view::npos)
            end = utf8Text.size();
        else if (utf8Text[end] == '\r' && end + 1 < utf8Text.size() && utf8Text[end + 1] == '\n')
            end += 2;
        else
            end += 1;
        const std::string_view line = utf8Text.substr(start, end - start);
        // A continuation belongs to the entry before it, as the reader joins them.
        if (continuesLine(line) && !lines.m_lines.empty() && !headerName(lines.m_lines.back().text) &&
            !isSkipped(trimLeadingWhitespace(withoutLineEnd(lines.m_lines.back().text)))) {
            // Appended raw, indentation and breaks included, so that text() still gives the input
            // back.
            lines.m_lines.back().text += line;
        } else {
            lines.m_lines.push_back({std::string(line)});
        }
        start = end;
    }
    return lines;
}

std::string IniLines::text() const
{
    std::string text;
    for (const Line &line : m_lines)
        text += line.text;
    return text;
}

// Lines before the first header belong to no section. Every header switches `inSection` anew,
// which is how repeated headers of one name are gathered into one result.
std::vector<IniLines::Located> IniLines::locate(std::string_view section) const
{
    std::vector<Located> found;
    bool inSection = false;
    for (std::size_t i = 0; i < m_lines.size(); ++i) {
        const std::string_view text = m_lines[i].text;
        if (const std::optional<std::string_view> name = headerName(text)) {
            inSection = sameName(*name, section);
            continue;
        }
        if (!inSection)
            continue;
        // The joined text of the entry, as the reader sees it.
        std::string joined;
        // Later pieces lose their indentation and are joined without a separator: "a=1,\n  2"
        // reads as key "a" with value "1,2".
        std::size_t start = 0;
        while (start < text.size()) {
            std::size_t end = text.find_first_of("\r\n", start);
            if (end == std::string_view::npos)
                end = text.size();
            const std::string_view piece = text.substr(start, end - start);
            joined += start == 0 ? piece : trimLeadingWhitespace(piece);
            start = end;
            while (start < text.size() && (text[start] == '\r' || text[start] == '\n'))
                ++start;
        }
        const std::string_view content = trimLeadingWhitespace(joined);
        // Only the first '=' splits, so "a=b=c" has the value "b=c". A line without '=' or without
        // a key before it is no entry, but stays in the text.
        const std::size_t equals = content.find('=');
        if (isSkipped(content) || equals == 0 || equals == std::string_view::npos)
            continue;
        found.push_back({i, std::string(trimWhitespace(content.substr(0, equals))),
                         std::string(trimWhitespace(content.substr(equals + 1)))});
    }
    return found;
}

bool IniLines::hasSection(std::string_view section) const
{
    return std::any_of(m_lines.begin(), m_lines.end(), [section](const Line &line) {
        const std::optional<std::string_view> name = headerName(line.text);
        return name && sameName(*name, section);
    });
}

void IniLines::addSection(std::string_view section)
{
    // endOf() is called for its side effect: it writes the missing header.
    if (!hasSection(section))
        endOf(section);
}

std::vector<IniLines::Entry> IniLines::entriesOf(std::string_view section) const
{
    std::vector<Entry> entries;
    for (Located &located : locate(section))
        entries.push_back({std::move(located.key), std::move(located.value)});
    return entries;
}

std::vector<std::string> IniLines::values(std::string_view section, std::string_view key) const
{
    std::vector<std::string> values;
    for (Located &located : locate(section)) {
        if (sameName(located.key, key))
            values.push_back(std::move(located.value));
    }
    return values;
}

// Takes the first break found in the text, cut to a single one should a line end in several, and
// "\n" when there is none.
std::string IniLines::newLineEnd() const
{
    for (const Line &line : m_lines) {
        const std::string_view end = lineEndOf(line.text);
        if (!end.empty())
            return std::string(end.substr(0, end.size() >= 2 && end[0] == '\r' && end[1] == '\n' ? 2 : 1));
    }
    return "\n";
}

// Without this, text inserted after an unterminated last line would run into it: "a=1" and "b=2"
// would become "a=1b=2". Position 0 has no line before it.
void IniLines::ensureLineEndBefore(std::size_t line)
{
    if (line == 0 || line > m_lines.size())
        return;
    std::string &previous = m_lines[line - 1].text;
    if (lineEndOf(previous).empty())
        previous += newLineEnd();
}

// Comments and blank lines after the last entry are not counted, so an insertion lands before
// them: in "[A]", "x=1", "", "[B]" the end of A is 2. A header counts as content, so with repeated
// headers the last one decides, even if nothing follows it. Not const, because a missing section
// is added here.
std::size_t IniLines::endOf(std::string_view section)
{
    std::optional<std::size_t> end;
    bool inSection = false;
    for (std::size_t i = 0; i < m_lines.size(); ++i) {
        if (const std::optional<std::string_view> name = headerName(m_lines[i].text)) {
            inSection = sameName(*name, section);
            if (inSection)
                end = i + 1;
            continue;
        }
        if (inSection && !isSkipped(trimWhitespace(withoutLineEnd(m_lines[i].text))))
            end = i + 1;
    }
    if (end)
        return *end;
    // A new section goes at the end, after a blank line when text precedes it.
    const std::string lineEnd = newLineEnd();
    ensureLineEndBefore(m_lines.size());
    if (!m_lines.empty() && !trimWhitespace(withoutLineEnd(m_lines.back().text)).empty())
        m_lines.push_back({lineEnd});
    m_lines.push_back({sectionHeader(section, lineEnd)});
    // The position just behind the new header, where its first entry goes.
    return m_lines.size();
}

// Works in three steps: overwrite the lines that have a counterpart in `values`, insert the values
// left over, or erase the lines left over. With lines a=1, a=2 and values 1, 5, 7, the first
// stays, the second becomes a=5 and a=7 is inserted after it.
void IniLines::setValues(std::string_view section, std::string_view key, const std::vector<std::string> &values)
{
    std::vector<Located> keyLines;
    for (Located &located : locate(section)) {
        if (sameName(located.key, key))
            keyLines.push_back(std::move(located));
    }
    std::size_t i = 0;
    for (; i < keyLines.size() && i < values.size(); ++i) {
        // Compares the trimmed, joined value, so an equal value keeps its spacing and its
        // continuation lines.
        if (keyLines[i].value == values[i])
            continue;
        // The text up to the value's first character and the line end stay as written.
        Line &line = m_lines[keyLines[i].line];
        const std::string_view text = line.text;
        // If no break follows, find_first_of gives npos and the count below is huge; substr cuts
        // it to the text's end.
        const std::size_t valueStart = text.find('=') + 1;
        const std::string_view firstLine =
            withoutLineEnd(text.substr(valueStart, text.find_first_of("\r\n", valueStart) - valueStart));
        const std::size_t spaces = firstLine.size() - trimLeadingWhitespace(firstLine).size();
        // `text` views the string being replaced, so the new string is built completely before the
        // assignment. Continuation lines go: "a = 1,\r\n  2\r\n" set to 3 becomes "a = 3\r\n".
        line.text = std::string(text.substr(0, valueStart + spaces)) + values[i] + std::string(lineEndOf(text));
    }
    if (i < values.size()) {
        // endOf() may append the section's header, so it runs only for a key that has no line yet.
        const std::size_t at = keyLines.empty() ? endOf(section) : keyLines.back().line + 1;
        ensureLineEndBefore(at);
        const std::string lineEnd = newLineEnd();
        std::vector<Line> added;
        for (; i < values.size(); ++i)
            added.push_back({std::string(key) + "=" + values[i] + lineEnd});
        m_lines.insert(m_lines.begin() + static_cast<std::ptrdiff_t>(at), added.begin(), added.end());
        return;
    }
    // From the back, so that the smaller positions still to be erased stay right. With three lines
    // and one value, `extra` takes 2, then 1; with no values every line goes.
    for (std::size_t extra = keyLines.size(); extra-- > values.size();)
        m_lines.erase(m_lines.begin() + static_cast<std::ptrdiff_t>(keyLines[extra].line));
}

// Copies the texts in file order before erasing anything. An entry's continuation lines come
// along, being part of the same element.
std::vector<std::string> IniLines::takeLines(std::string_view section, std::string_view key)
{
    std::vector<std::size_t> keyLines;
    for (const Located &located : locate(section)) {
        if (sameName(located.key, key))
            keyLines.push_back(located.line);
    }
    std::vector<std::string> taken;
    for (const std::size_t line : keyLines)
        taken.push_back(m_lines[line].text);
    for (std::size_t i = keyLines.size(); i-- > 0;)
        m_lines.erase(m_lines.begin() + static_cast<std::ptrdiff_t>(keyLines[i]));
    return taken;
}

void IniLines::appendLines(std::string_view section, const std::vector<std::string> &lines)
{
    // Nothing to append also means that no section is added.
    if (lines.empty())
        return;
    // A new file takes the line ends of the lines it receives.
    if (m_lines.empty() && !lineEndOf(lines.front()).empty())
        m_lines.push_back({sectionHeader(section, lineEndOf(lines.front()))});
    const std::string lineEnd = newLineEnd();
    // Finds the header pushed above, or adds the section if it is missing; ensureLineEndBefore()
    // then covers a section whose last entry ends the text without a break.
    const std::size_t at = endOf(section);
    ensureLineEndBefore(at);
    std::vector<Line> added;
    for (const std::string &text : lines)
        added.push_back({lineEndOf(text).empty() ? text + lineEnd : text});
    m_lines.insert(m_lines.begin() + static_cast<std::ptrdiff_t>(at), added.begin(), added.end());
}
