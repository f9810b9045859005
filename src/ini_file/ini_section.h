#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The entries of one INI section: keys in the order of their first insertion,
// each holding one or more values in order. Real server files repeat a key on
// purpose (each line is one element of an array setting), so a repeated key
// keeps every value.
//
// All key and value text lives in one buffer per section, described by small
// records and found through an open-addressing index of record numbers. A large
// server file holds hundreds of thousands of short entries; a string object and
// a hash node per entry would take several times the size of the file.
class IniSection final {
public:
    bool empty() const { return m_entries.empty(); }
    std::size_t keyCount() const { return m_entries.size(); }

    std::vector<std::string> keys() const;
    bool contains(std::string_view key) const;
    // The key's last value (the one a single-valued reader sees), or nothing.
    std::optional<std::string> lastValue(std::string_view key) const;
    // All values of the key in order; empty when the section lacks the key.
    std::vector<std::string> values(std::string_view key) const;

    // The entries by position, for readers that walk a large section without
    // copying it: `index` < keyCount(), `value` < valueCountAt(index).
    std::string_view keyAt(std::size_t index) const { return textOf(m_entries[index].key); }
    std::size_t valueCountAt(std::size_t index) const;
    std::string_view valueAt(std::size_t index, std::size_t value) const;
    // The key's position, or nothing when the section lacks it.
    std::optional<std::size_t> indexOf(std::string_view key) const { return find(key); }

    // Makes `value` the key's only value, in place when the key exists, else as
    // a new key at the end.
    void set(std::string_view key, std::string_view value);
    // Adds `value` after the key's present values, or appends the key.
    void add(std::string_view key, std::string_view value);

    // Calls visit(key, value) for every value: keys in order, each key's values in
    // in order. A template, so that writing a large document inlines the visit.
    template <typename Visit> void forEachValue(Visit &&visit) const;

    // Gives back the spare capacity that growing left behind.
    void shrinkToFit();

    // Same keys in the same order, each with the same values in the same order.
    bool operator==(const IniSection &other) const;

private:
    struct Span {
        std::uint32_t offset = 0;
        std::uint32_t size = 0;
    };
    struct Entry {
        Span key;
        Span firstValue;
        // 1 + the index of the key's further values in m_furtherValues, or 0.
        std::uint32_t furtherValues = 0;
    };
    static constexpr std::uint32_t kEmptySlot = 0;

    std::string_view textOf(Span span) const { return {m_text.data() + span.offset, span.size}; }
    std::optional<std::size_t> find(std::string_view key) const;
    std::size_t slotFor(std::string_view key) const;
    void reserveForOneMoreKey();
    void appendEntry(std::size_t slot, std::string_view key, std::string_view value);
    // The key's entry, or nullptr after appending the key with `value` as a new entry.
    Entry *existingOrAppended(std::string_view key, std::string_view value);
    Span store(std::string_view text);
    void discard(Span span);
    void compactText();
    const std::vector<Span> &furtherValuesOf(const Entry &entry) const;
    template <typename Visit> void forEachSpan(const Entry &entry, Visit &&visit) const;

    std::string m_text;
    std::vector<Entry> m_entries;
    std::vector<std::vector<Span>> m_furtherValues;
    // 1 + an index into m_entries, or kEmptySlot; the size is a power of two.
    std::vector<std::uint32_t> m_index;
    std::size_t m_discardedBytes = 0;
};

template <typename Visit> void IniSection::forEachValue(Visit &&visit) const
{
    for (const Entry &entry : m_entries) {
        const std::string_view key = textOf(entry.key);
        visit(key, textOf(entry.firstValue));
        if (entry.furtherValues == 0)
            continue;
        for (const Span span : m_furtherValues[entry.furtherValues - 1])
            visit(key, textOf(span));
    }
}
