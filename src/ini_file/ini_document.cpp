/*
 * Keeps the named sections in a vector, which holds their order, and finds them through
 * m_sectionIndex, a map from name to position. The two must change together: an insert adds one
 * index entry, an erase rebuilds the index. The default section lives apart from both, and find is
 * where its name is recognised for reading and writing entries.
 */
#include "ini_file/ini_document.h"

#include <algorithm>

namespace {

// Folds ASCII letters only, whatever the locale. The lengths must match too: "DEFAULT" is the
// default section, "defaults" is not.
bool namesDefaultSection(std::string_view name)
{
    constexpr std::string_view kDefault = "default";
    return std::equal(name.begin(), name.end(), kDefault.begin(), kDefault.end(), [](char a, char b) {
        return (a >= 'A' && a <= 'Z' ? static_cast<char>(a - 'A' + 'a') : a) == b;
    });
}

}  // namespace

std::vector<std::string> IniDocument::sectionNames() const
{
    std::vector<std::string> names;
    names.reserve(m_namedSections.size());
    for (const NamedSection &section : m_namedSections)
        names.push_back(section.name);
    return names;
}

bool IniDocument::containsSection(std::string_view name) const
{
    return m_sectionIndex.find(name) != m_sectionIndex.end();
}

void IniDocument::insertSection(std::string_view name)
{
    // Both checks come before the first change, so a throw leaves the document as it was.
    if (namesDefaultSection(name))
        throw IniError("ValueError");
    if (containsSection(name))
        throw IniError("DuplicateSectionError");
    // Appending keeps the other positions valid, but growth may move the sections in memory, so
    // pointers from find and references from sectionAt must not be held across an insert.
    m_namedSections.push_back({std::string(name), {}});
    m_sectionIndex.emplace(std::string(name), m_namedSections.size() - 1);
}

bool IniDocument::eraseSection(std::string_view name)
{
    if (namesDefaultSection(name)) {
        m_defaultEntries = {};
        return false;
    }
    const auto found = m_sectionIndex.find(name);
    if (found == m_sectionIndex.end())
        return false;
    m_namedSections.erase(m_namedSections.begin() + static_cast<std::ptrdiff_t>(found->second));
    // Sections behind the erased one move down by one: after erasing position 1 of three, the
    // section at 2 is at 1, and its old index entry would point past the end.
    rebuildSectionIndex();
    return true;
}

std::optional<std::vector<std::string>> IniDocument::keysOf(std::string_view section) const
{
    if (const IniSection *entries = find(section))
        return entries->keys();
    return std::nullopt;
}

bool IniDocument::hasKey(std::string_view section, std::string_view key) const
{
    const IniSection *entries = find(section);
    return entries && entries->contains(key);
}

std::optional<std::string> IniDocument::valueOf(std::string_view section, std::string_view key) const
{
    if (const IniSection *entries = find(section))
        return entries->lastValue(key);
    return std::nullopt;
}

void IniDocument::setValue(std::string_view section, std::string_view key, std::string_view value)
{
    existing(section).set(key, value);
}

std::optional<IniDocument::Entries> IniDocument::entriesOf(std::string_view section) const
{
    const IniSection *entries = find(section);
    if (!entries)
        return std::nullopt;
    Entries result;
    // A key with several values gives one pair for each, repeating the key.
    entries->forEachValue([&result](std::string_view key, std::string_view value) {
        result.emplace_back(std::string(key), std::string(value));
    });
    return result;
}

std::optional<std::vector<std::string>> IniDocument::valuesOf(std::string_view section, std::string_view key) const
{
    const IniSection *entries = find(section);
    if (!entries || !entries->contains(key))
        return std::nullopt;
    return entries->values(key);
}

void IniDocument::setValues(std::string_view section, std::string_view key, const std::vector<std::string> &values)
{
    // Looked up before the empty check, so a missing section is reported first when both are
    // wrong. Neither failure has changed anything yet.
    IniSection &entries = existing(section);
    if (values.empty())
        throw IniError("ValueError");
    // set drops the old values and add appends to what it left: x, y, z over a, b passes through x
    // alone and ends as x, y, z.
    entries.set(key, values.front());
    for (std::size_t i = 1; i < values.size(); ++i)
        entries.add(key, values[i]);
}

// The order of sections counts. The index is not compared, as it follows from the sections.
bool IniDocument::operator==(const IniDocument &other) const
{
    if (!(m_defaultEntries == other.m_defaultEntries) || m_namedSections.size() != other.m_namedSections.size())
        return false;
    for (std::size_t i = 0; i < m_namedSections.size(); ++i) {
        if (m_namedSections[i].name != other.m_namedSections[i].name ||
            !(m_namedSections[i].entries == other.m_namedSections[i].entries))
            return false;
    }
    return true;
}

IniSection *IniDocument::find(std::string_view section)
{
    // Casting const away is allowed because this overload runs on a document that is not const.
    return const_cast<IniSection *>(std::as_const(*this).find(section));
}

// The pointer, null for an unknown section, holds only until a section is inserted or erased.
const IniSection *IniDocument::find(std::string_view section) const
{
    if (namesDefaultSection(section))
        return &m_defaultEntries;
    const auto found = m_sectionIndex.find(section);
    return found == m_sectionIndex.end() ? nullptr : &m_namedSections[found->second].entries;
}

IniSection &IniDocument::existing(std::string_view section)
{
    IniSection *entries = find(section);
    if (!entries)
        throw IniError("NoSectionError");
    return *entries;
}

void IniDocument::rebuildSectionIndex()
{
    // emplace does not overwrite a name already there, so old positions would survive without
    // this.
    m_sectionIndex.clear();
    for (std::size_t i = 0; i < m_namedSections.size(); ++i)
        m_sectionIndex.emplace(m_namedSections[i].name, i);
}

// The position is good until a section before it, or the section itself, is erased.
std::optional<std::size_t> IniDocument::sectionIndexOf(std::string_view name) const
{
    const auto found = m_sectionIndex.find(name);
    if (found == m_sectionIndex.end())
        return std::nullopt;
    return found->second;
}
