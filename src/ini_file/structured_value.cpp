/*
 * Turns parenthesised text into a tree, reads and changes fields in it, and prints it back. Parser
 * descends recursively over one shared position: value() tries a group and falls back to atom(),
 * while groupBody() calls value() for each field. The tree leaves out only the punctuation that
 * print() puts back, which keeps the round trip exact. Both path functions go down one name per
 * step. Atoms stay quoted in the tree; unquotedAtom and quotedAtom convert them for callers.
 */
#include "ini_file/structured_value.h"

#include <cctype>
#include <cstddef>

namespace {

// Far deeper than any override the game defines (three levels), shallow
// enough that a hostile value cannot exhaust the stack.
constexpr int kMaxDepth = 32;

// A line break does not count, so one before an opening parenthesis starts an atom, which then
// fails at that parenthesis.
bool isSpace(char c) { return c == ' ' || c == '\t'; }

std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && isSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

// Only `written` is trimmed, as it keeps the white space of the text; `wanted` must come without
// any around it.
bool sameName(std::string_view written, std::string_view wanted)
{
    written = trimmed(written);
    if (written.size() != wanted.size())
        return false;
    for (std::size_t i = 0; i < written.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(written[i])) != std::tolower(static_cast<unsigned char>(wanted[i])))
            return false;
    }
    return true;
}

class Parser final {
public:
    explicit Parser(std::string_view text) : m_text(text) {}

    std::optional<StructuredValue> whole()
    {
        std::optional<StructuredValue> value = this->value(0);
        // value() also accepts a lone atom, hence the group test. The position test refuses
        // `(a=1)x`, where parsing stops at the `x`.
        if (!value || !value->isGroup || m_at != m_text.size())
            return std::nullopt;
        return value;
    }

private:
    bool atEnd() const { return m_at >= m_text.size(); }
    char current() const { return m_text[m_at]; }

    std::string spaces()
    {
        const std::size_t start = m_at;
        while (!atEnd() && isSpace(current()))
            ++m_at;
        return std::string(m_text.substr(start, m_at - start));
    }

    // A value: a group with the white space around it, or an atom.
    std::optional<StructuredValue> value(int depth)
    {
        const std::size_t start = m_at;
        std::string before = spaces();
        if (!atEnd() && current() == '(') {
            StructuredValue group;
            group.isGroup = true;
            group.spaceBefore = std::move(before);
            if (!groupBody(group, depth + 1))
                return std::nullopt;
            group.spaceAfter = spaces();
            return group;
        }
        // Without a parenthesis the spaces are given back, so that they become part of the atom's
        // text and are printed again.
        m_at = start;
        return atom();
    }

    bool groupBody(StructuredValue &group, int depth)
    {
        // The outermost group has depth 1, so 32 nested groups pass and a 33rd is refused before
        // the recursion goes on.
        if (depth > kMaxDepth)
            return false;
        ++m_at;  // '('
        // `()` has no fields. Other empty places do count: `(,)` holds two fields with empty
        // atoms, and `( )` one field whose atom is a space.
        if (!atEnd() && current() == ')') {
            ++m_at;
            return true;
        }
        for (;;) {
            StructuredValue::Field field;
            // A name exists only when `=` is the first of these characters ahead. In `("a=b",c=1)`
            // the quote comes first, so the first field is unnamed and its `=` stays inside the
            // atom.
            const std::size_t nameEnd = m_text.find_first_of("=,()\"", m_at);
            if (nameEnd != std::string_view::npos && m_text[nameEnd] == '=') {
                field.name = std::string(m_text.substr(m_at, nameEnd - m_at));
                field.named = true;
                m_at = nameEnd + 1;
            }
            std::optional<StructuredValue> value = this->value(depth);
            // Reaching the end here means that the group was never closed; it also guards the read
            // of the next character.
            if (!value || atEnd())
                return false;
            field.value = std::move(*value);
            group.fields.push_back(std::move(field));
            const char next = current();
            ++m_at;
            if (next == ')')
                return true;
            // An atom stops only at a comma, a closing parenthesis or the end, so another
            // character here follows a nested group, like the `x` in `((a=1)x)`.
            if (next != ',')
                return false;
        }
    }

    // The text up to a comma or closing parenthesis outside quotes; an opening
    // parenthesis inside it is not the game's syntax.
    std::optional<StructuredValue> atom()
    {
        const std::size_t start = m_at;
        bool quoted = false;
        while (!atEnd()) {
            const char c = current();
            if (quoted) {
                // The escaped character is skipped as well, so that an escaped quote does not
                // close the string. A backslash at the very end leaves the string open, which is
                // refused after the loop.
                if (c == '\\')
                    ++m_at;
                else if (c == '"')
                    quoted = false;
            } else if (c == '"') {
                quoted = true;
            } else if (c == ',' || c == ')') {
                break;
            } else if (c == '(') {
                return std::nullopt;
            }
            ++m_at;
        }
        if (quoted || m_at > m_text.size())
            return std::nullopt;
        StructuredValue atom;
        atom.atom = std::string(m_text.substr(start, m_at - start));
        return atom;
    }

    std::string_view m_text;
    std::size_t m_at = 0;
};

void print(const StructuredValue &value, std::string &out)
{
    if (!value.isGroup) {
        out += value.atom;
        return;
    }
    out += value.spaceBefore;
    out += '(';
    for (std::size_t i = 0; i < value.fields.size(); ++i) {
        if (i > 0)
            out += ',';
        const StructuredValue::Field &field = value.fields[i];
        if (field.named) {
            out += field.name;
            out += '=';
        }
        print(field.value, out);
    }
    out += ')';
    out += value.spaceAfter;
}

// The first match wins, as in structuredFieldAt, so a value set under a repeated name is the one
// read back. The pointer holds only until the group's fields are added to or removed.
StructuredValue::Field *namedField(StructuredValue &group, std::string_view name)
{
    for (StructuredValue::Field &field : group.fields) {
        if (field.named && sameName(field.name, name))
            return &field;
    }
    return nullptr;
}

}  // namespace

std::optional<StructuredValue> parseStructuredValue(std::string_view text) { return Parser(text).whole(); }

std::string printStructuredValue(const StructuredValue &value)
{
    std::string out;
    print(value, out);
    return out;
}

const StructuredValue *structuredFieldAt(const StructuredValue &group, std::string_view path)
{
    const StructuredValue *at = &group;
    // An empty path gives `group` itself. A trailing dot leaves an empty rest and so adds no
    // further name.
    while (!path.empty()) {
        const std::size_t dot = path.find('.');
        const std::string_view name = path.substr(0, dot);
        path = dot == std::string_view::npos ? std::string_view() : path.substr(dot + 1);
        if (!at->isGroup)
            return nullptr;
        const StructuredValue *next = nullptr;
        for (const StructuredValue::Field &field : at->fields) {
            if (field.named && sameName(field.name, name)) {
                next = &field.value;
                break;
            }
        }
        if (!next)
            return nullptr;
        at = next;
    }
    return at;
}

void setStructuredField(StructuredValue &group, std::string_view path, std::string atomText)
{
    StructuredValue *at = &group;
    while (!path.empty()) {
        const std::size_t dot = path.find('.');
        const std::string_view name = path.substr(0, dot);
        path = dot == std::string_view::npos ? std::string_view() : path.substr(dot + 1);
        // Setting `a.b` to `1` in `(a=5)` drops the `5` and gives `(a=(b=1))`.
        if (!at->isGroup) {
            *at = StructuredValue{};
            at->isGroup = true;
        }
        StructuredValue::Field *field = namedField(*at, name);
        if (!field) {
            at->fields.push_back({std::string(name), true, {}});
            // Taken after the insertion, which may move the fields in memory.
            field = &at->fields.back();
        }
        at = &field->value;
    }
    *at = StructuredValue{};
    // The text goes in as given, so a string has to be quoted first: a bare comma would split the
    // field when the text is parsed again. A group that stood here has lost its fields.
    at->atom = std::move(atomText);
}

std::string unquotedAtom(std::string_view atom)
{
    atom = trimmed(atom);
    // Text without a quote at both ends comes back trimmed but otherwise unchanged, backslashes
    // included.
    if (atom.size() < 2 || atom.front() != '"' || atom.back() != '"')
        return std::string(atom);
    std::string text;
    for (std::size_t i = 1; i + 1 < atom.size(); ++i) {
        // Drops the backslash and takes the next character as it is. One right before the closing
        // quote has nothing to escape and stays in the text.
        if (atom[i] == '\\' && i + 2 < atom.size())
            ++i;
        text += atom[i];
    }
    return text;
}

// Escapes just what unquotedAtom undoes: `a"b` becomes `"a\"b"` and reads back as `a"b`.
std::string quotedAtom(std::string_view text)
{
    std::string atom = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\')
            atom += '\\';
        atom += c;
    }
    atom += '"';
    return atom;
}
