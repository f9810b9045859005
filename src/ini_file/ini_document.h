#pragma once

#include "ini_file/ini_error.h"
#include "ini_file/ini_section.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

// An INI file in memory: a default section (the entries before the first header,
// without a header of its own) and named sections, all in insertion order. Names
// and keys compare exactly; the one exception is that every operation taking a
// section name, except containsSection and insertSection, takes "default" in any
// letter case to mean the default section, and no named section may be called so.
//
// A key may hold several values, as real server files repeat keys for array
// settings: it keeps its place at its first appearance, valueOf gives its last
// value, setValue replaces all of its values, and toText writes one line per value.
//
// All text is UTF-8. Failures throw IniError with the message given below and
// leave the document unchanged.
class IniDocument final {
public:
    using Entries = std::vector<std::pair<std::string, std::string>>;

    // Reads INI text. Lines end at CR LF, CR or LF; blank lines and lines whose
    // first non-white character is ';' or '#' are skipped; a line starting with
    // white space continues the one before it. "[name]" starts a section, and
    // "key=value" (split at the first '=', both trimmed) adds a value.
    // Throws "Unrecognized line: \"…\"" for any other line and for a line that is
    // not well-formed UTF-8, "DuplicateSectionError"
    // for a repeated header and "ValueError" for a header named "default".
    static IniDocument parse(std::string_view utf8Text);

    // The INI text: the default entries, an empty line, then each section as
    // "[name]" and its "key = value" lines; a section without entries is followed
    // by an empty line. Every line ends with LF. parse(toText()) gives back an
    // equal document for every document that parse made.
    std::string toText() const;

    // The names of the named sections, in order.
    std::vector<std::string> sectionNames() const;
    // True when a named section has exactly this name ("default" never matches).
    bool containsSection(std::string_view name) const;
    // Appends an empty section. Throws "ValueError" for "default" in any letter
    // case and "DuplicateSectionError" when the section exists.
    void insertSection(std::string_view name);
    // Removes the named section and tells whether it existed; "default" in any
    // letter case empties the default section and gives false.
    bool eraseSection(std::string_view name);

    std::optional<std::vector<std::string>> keysOf(std::string_view section) const;
    bool hasKey(std::string_view section, std::string_view key) const;
    // The key's (last) value, or nothing when the section or the key is missing.
    std::optional<std::string> valueOf(std::string_view section, std::string_view key) const;
    // Makes `value` the key's only value, appending the key when it is new.
    // Throws "NoSectionError" when the section does not exist.
    void setValue(std::string_view section, std::string_view key, std::string_view value);
    // One pair per value, in order, or nothing when the section does not exist.
    std::optional<Entries> entriesOf(std::string_view section) const;

    // All values of the key in order, or nothing when the section or key is missing.
    std::optional<std::vector<std::string>> valuesOf(std::string_view section, std::string_view key) const;
    // Replaces all values of the key by `values`, appending the key when it is new.
    // Throws "NoSectionError" when the section does not exist and "ValueError"
    // when `values` is empty.
    void setValues(std::string_view section, std::string_view key, const std::vector<std::string> &values);

    // The named sections by position, for readers that walk a large document
    // without copying it: `index` < sectionCount().
    std::size_t sectionCount() const { return m_namedSections.size(); }
    const std::string &sectionNameAt(std::size_t index) const { return m_namedSections[index].name; }
    const IniSection &sectionAt(std::size_t index) const { return m_namedSections[index].entries; }
    // The named section's position, or nothing.
    std::optional<std::size_t> sectionIndexOf(std::string_view name) const;

    bool operator==(const IniDocument &other) const;

private:
    struct NamedSection {
        std::string name;
        IniSection entries;
    };
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
    };

    IniSection *find(std::string_view section);
    const IniSection *find(std::string_view section) const;
    IniSection &existing(std::string_view section);
    void rebuildSectionIndex();

    IniSection m_defaultEntries;
    std::vector<NamedSection> m_namedSections;
    std::unordered_map<std::string, std::size_t, NameHash, std::equal_to<>> m_sectionIndex;
};
