#include "game_config/form_rows.h"

#include "game_config/key_categories.h"
#include "game_config/translations.h"

#include <algorithm>
#include <array>

namespace {

char foldedLatin(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

std::string folded(std::string_view text)
{
    std::string result(text);
    std::transform(result.begin(), result.end(), result.begin(), foldedLatin);
    return result;
}

// True when `text` contains `foldedNeedle` with Latin letters folded. Bytes of
// other characters compare exactly, which keeps UTF-8 sequences whole.
bool containsFolded(std::string_view text, std::string_view foldedNeedle)
{
    if (foldedNeedle.size() > text.size())
        return false;
    const auto found = std::search(text.begin(), text.end(), foldedNeedle.begin(), foldedNeedle.end(),
                                   [](char a, char b) { return foldedLatin(a) == b; });
    return found != text.end() || foldedNeedle.empty();
}

bool isUpper(char c) { return c >= 'A' && c <= 'Z'; }
bool isLowerOrDigit(char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); }
char capital(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// Words whose small letters sit between capitals, which a split before each
// capital would tear apart ("PvPDinoDecay" is PvP, Dino, Decay).
constexpr std::array<std::string_view, 2> kMixedCaseWords{"PvP", "PvE"};

// The length of the mixed-case word that begins at `at`, or 0.
std::size_t mixedCaseWordAt(std::string_view key, std::size_t at)
{
    for (const std::string_view word : kMixedCaseWords) {
        const std::size_t end = at + word.size();
        if (key.substr(at, word.size()) == word && (end == key.size() || !isLowerOrDigit(key[end])))
            return word.size();
    }
    return 0;
}

bool isSeparator(char c) { return c == '_' || c == '.' || c == ' '; }

}  // namespace

std::string keyWords(std::string_view key)
{
    // A small b before a capital marks a true-or-false key in the game's files ("bAllowFlyerSpeedLeveling").
    if (key.size() > 1 && key[0] == 'b' && isUpper(key[1]))
        key.remove_prefix(1);
    std::string words;
    std::size_t start = 0;  // where the word being read began
    const auto endWordAt = [&](std::size_t end) {
        if (end > start) {
            if (!words.empty())
                words += ' ';
            words += capital(key[start]);
            words += key.substr(start + 1, end - start - 1);
        }
        start = end;
    };
    for (std::size_t i = 0; i < key.size();) {
        if (isSeparator(key[i])) {
            endWordAt(i);
            start = ++i;
        } else if (const std::size_t length = mixedCaseWordAt(key, i)) {
            endWordAt(i);
            i += length;
            endWordAt(i);
        } else {
            // A word ends before a capital after a small letter, and before the
            // last of a run of capitals that a small letter follows ("RCONPort").
            if (i > start && isUpper(key[i]) &&
                (isLowerOrDigit(key[i - 1]) ||
                 (isUpper(key[i - 1]) && i + 1 < key.size() && isLowerOrDigit(key[i + 1]))))
                endWordAt(i);
            ++i;
        }
    }
    endWordAt(key.size());
    return words;
}

namespace {

// The keys that a category of the section lists, or none for a section without categories.
std::unordered_set<std::string_view> categorizedKeysOf(std::string_view section)
{
    std::unordered_set<std::string_view> keys;
    for (const SectionCategories &entry : keyCategories()) {
        if (entry.section != section)
            continue;
        for (const KeyCategory &category : entry.categories)
            keys.insert(category.keys.begin(), category.keys.end());
    }
    return keys;
}

void addValueRows(std::vector<FormRow> &rows, const IniSection &entries, std::uint32_t section, std::uint32_t key)
{
    const std::size_t values = entries.valueCountAt(key);
    for (std::uint32_t value = 0; value < values; ++value)
        rows.push_back({FormRow::Kind::Value, section, key, value});
}

}  // namespace

const std::vector<std::string> &categoryTitles()
{
    static const std::vector<std::string> titles = [] {
        std::vector<std::string> result;
        for (const SectionCategories &section : keyCategories()) {
            for (const KeyCategory &category : section.categories)
                result.push_back(category.label);
        }
        return result;
    }();
    return titles;
}

FormSearch::FormSearch(std::string_view text) : m_folded(folded(text))
{
    if (m_folded.empty())
        return;
    for (const StringTable *labels : {&keyMappings(), &addedKeyLabels()}) {
        for (const auto &[key, label] : *labels) {
            if (containsFolded(label, m_folded))
                m_keysWithMatchingLabels.insert(key);
        }
    }
}

bool FormSearch::matches(std::string_view text) const { return containsFolded(text, m_folded); }

bool FormSearch::labelMatches(std::string_view key) const
{
    // Most searches match no label: spare every row the lookup.
    return !m_keysWithMatchingLabels.empty() && m_keysWithMatchingLabels.contains(key);
}

std::vector<FormRow> buildFormRows(const IniDocument &document, const FormSearch &search)
{
    std::vector<FormRow> rows;
    const auto keyMatches = [&search](std::string_view key) {
        return search.empty() || search.matches(key) || search.labelMatches(key) || search.matches(keyWords(key));
    };

    for (std::uint32_t section = 0; section < document.sectionCount(); ++section) {
        const IniSection &entries = document.sectionAt(section);
        const std::unordered_set<std::string_view> categorized = categorizedKeysOf(document.sectionNameAt(section));
        const bool sectionMatches = search.empty() || search.matches(document.sectionNameAt(section));
        for (std::uint32_t key = 0; key < entries.keyCount(); ++key) {
            const std::string_view name = entries.keyAt(key);
            if (categorized.contains(name) || !(sectionMatches || keyMatches(name)))
                continue;
            addValueRows(rows, entries, section, key);
        }
    }

    std::uint32_t category = 0;
    for (const SectionCategories &categories : keyCategories()) {
        const std::optional<std::size_t> section = document.sectionIndexOf(categories.section);
        const bool sectionMatches = search.empty() || search.matches(categories.section);
        for (const KeyCategory &entry : categories.categories) {
            const std::size_t headingAt = rows.size();
            rows.push_back({FormRow::Kind::Heading, category++, 0, 0});
            const bool all = sectionMatches || search.matches(entry.label);
            if (section) {
                const IniSection &entries = document.sectionAt(*section);
                for (const std::string &key : entry.keys) {
                    const std::optional<std::size_t> found = entries.indexOf(key);
                    if (found && (all || keyMatches(key)))
                        addValueRows(rows, entries, static_cast<std::uint32_t>(*section),
                                     static_cast<std::uint32_t>(*found));
                }
            }
            if (!search.empty() && rows.size() == headingAt + 1)
                rows.pop_back();
        }
    }
    return rows;
}

FormItem formItemOf(const IniDocument &document, const FormRow &row)
{
    if (row.kind == FormRow::Kind::Heading) {
        FormItem heading;
        heading.label = categoryTitles().at(row.section);
        return heading;
    }
    const IniSection &entries = document.sectionAt(row.section);
    const std::string key(entries.keyAt(row.key));
    FormItem item = buildKeyItem(document.sectionNameAt(row.section), key, document);
    item.valueIndex = row.value;
    item.valueCount = entries.valueCountAt(row.key);
    item.value = std::string(entries.valueAt(row.key, row.value));
    item.kind = formItemKindOf(item.value);
    return item;
}
