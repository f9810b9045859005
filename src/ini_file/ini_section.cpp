/*
 * Keeps a section's keys and values as offset and size records into one text buffer. A lookup
 * hashes the key, probes m_index for a record number and compares the key's text. Writes go
 * through existingOrAppended(), append the new text to the buffer and point the record at it;
 * replaced text stays behind, counted, until compactText() drops it. Records hold offsets and
 * numbers, not pointers, so they survive when a buffer moves, whereas views handed out earlier may
 * not survive a write.
 */
#include "ini_file/ini_section.h"

#include <limits>
#include <stdexcept>

// The shared empty list lets callers loop without testing for 0. Number 1 means index 0 of
// m_furtherValues.
const std::vector<IniSection::Span> &IniSection::furtherValuesOf(const Entry &entry) const
{
    static const std::vector<Span> none;
    return entry.furtherValues == 0 ? none : m_furtherValues[entry.furtherValues - 1];
}

// Passes copies of the spans, so a visitor cannot change the record.
template <typename Visit> void IniSection::forEachSpan(const Entry &entry, Visit &&visit) const
{
    visit(entry.firstValue);
    for (const Span span : furtherValuesOf(entry))
        visit(span);
}

std::vector<std::string> IniSection::keys() const
{
    std::vector<std::string> result;
    result.reserve(m_entries.size());
    for (const Entry &entry : m_entries)
        result.emplace_back(textOf(entry.key));
    return result;
}

std::size_t IniSection::valueCountAt(std::size_t index) const { return 1 + furtherValuesOf(m_entries[index]).size(); }

// Value 0 is the entry's own, value 1 the first of the further list. Neither position is checked
// here.
std::string_view IniSection::valueAt(std::size_t index, std::size_t value) const
{
    const Entry &entry = m_entries[index];
    return value == 0 ? textOf(entry.firstValue) : textOf(furtherValuesOf(entry)[value - 1]);
}

bool IniSection::contains(std::string_view key) const { return find(key).has_value(); }

std::optional<std::string> IniSection::lastValue(std::string_view key) const
{
    const std::optional<std::size_t> found = find(key);
    if (!found)
        return std::nullopt;
    // Always overwritten, since an entry has at least its first value.
    Span last{};
    forEachSpan(m_entries[*found], [&last](Span span) { last = span; });
    return std::string(textOf(last));
}

std::vector<std::string> IniSection::values(std::string_view key) const
{
    std::vector<std::string> result;
    if (const std::optional<std::size_t> found = find(key))
        forEachSpan(m_entries[*found], [&](Span span) { result.emplace_back(textOf(span)); });
    return result;
}

IniSection::Entry *IniSection::existingOrAppended(std::string_view key, std::string_view value)
{
    // Must come before slotFor(): growing moves keys to other slots, and an empty index has no
    // slot to probe.
    reserveForOneMoreKey();
    const std::size_t slot = slotFor(key);
    if (m_index[slot] == kEmptySlot) {
        appendEntry(slot, key, value);
        return nullptr;
    }
    // The pointer holds until m_entries grows; store() touches only m_text, so set() and add() may
    // call it in between.
    return &m_entries[m_index[slot] - 1];
}

void IniSection::set(std::string_view key, std::string_view value)
{
    Entry *const existing = existingOrAppended(key, value);
    if (!existing)
        return;
    // Stored before the old values are given up: if store() throws, the key keeps what it had.
    const Span stored = store(value);
    Entry &entry = *existing;
    forEachSpan(entry, [this](Span span) { discard(span); });
    entry.firstValue = stored;
    // Emptied but not removed, so the numbers other entries hold stay right and a later add()
    // reuses the list.
    if (entry.furtherValues != 0)
        m_furtherValues[entry.furtherValues - 1].clear();
    // Compacts only when more than half the buffer is dead, so a pass copies less than it drops:
    // 5001 dead bytes of 10000 trigger it, 4000 of 5000 do not.
    if (m_discardedBytes > 4096 && m_discardedBytes > m_text.size() / 2)
        compactText();
}

void IniSection::add(std::string_view key, std::string_view value)
{
    Entry *const existing = existingOrAppended(key, value);
    if (!existing)
        return;
    const Span stored = store(value);
    Entry &entry = *existing;
    if (entry.furtherValues == 0) {
        m_furtherValues.emplace_back();
        // The size after the insertion is the new list's index plus 1, which leaves 0 to mean no
        // list.
        entry.furtherValues = static_cast<std::uint32_t>(m_furtherValues.size());
    }
    m_furtherValues[entry.furtherValues - 1].push_back(stored);
}

void IniSection::shrinkToFit()
{
    m_text.shrink_to_fit();
    m_entries.shrink_to_fit();
}

bool IniSection::operator==(const IniSection &other) const
{
    if (m_entries.size() != other.m_entries.size())
        return false;
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        const Entry &mine = m_entries[i];
        const Entry &theirs = other.m_entries[i];
        // Compares text, not offsets: equal sections can hold their text in different places after
        // replacements.
        if (textOf(mine.key) != other.textOf(theirs.key) || textOf(mine.firstValue) != other.textOf(theirs.firstValue))
            return false;
        // A list emptied by set() compares equal to having no list.
        const std::vector<Span> &myFurther = furtherValuesOf(mine);
        const std::vector<Span> &theirFurther = other.furtherValuesOf(theirs);
        if (myFurther.size() != theirFurther.size())
            return false;
        for (std::size_t j = 0; j < myFurther.size(); ++j) {
            if (textOf(myFurther[j]) != other.textOf(theirFurther[j]))
                return false;
        }
    }
    return true;
}

std::optional<std::size_t> IniSection::find(std::string_view key) const
{
    // slotFor() needs at least one slot; before the first insertion there is none.
    if (m_index.empty())
        return std::nullopt;
    const std::uint32_t slot = m_index[slotFor(key)];
    if (slot == kEmptySlot)
        return std::nullopt;
    return slot - 1;
}

// The slot that holds `key`, or the empty slot where it would go.
std::size_t IniSection::slotFor(std::string_view key) const
{
    // The mask replaces a modulo because the size is a power of two: with 8 slots, slot 7 is
    // followed by 8 & 7 = 0. The probe ends because the index is never full, and no key is ever
    // removed, so no gap can cut a chain short.
    const std::size_t mask = m_index.size() - 1;
    std::size_t slot = std::hash<std::string_view>{}(key)&mask;
    while (m_index[slot] != kEmptySlot && textOf(m_entries[m_index[slot] - 1].key) != key)
        slot = (slot + 1) & mask;
    return slot;
}

// Keeps the index at most three quarters full, so that probes stay short, also
// once one more key is in.
void IniSection::reserveForOneMoreKey()
{
    // With 8 slots the sixth key still fits (24 <= 24); the seventh (28 > 24) doubles the index to
    // 16. An empty index starts at 8.
    if ((m_entries.size() + 1) * 4 <= m_index.size() * 3)
        return;
    m_index.assign(m_index.empty() ? 8 : m_index.size() * 2, kEmptySlot);
    // Every key is placed anew, because the larger mask changes its slot.
    for (std::size_t i = 0; i < m_entries.size(); ++i)
        m_index[slotFor(textOf(m_entries[i].key))] = static_cast<std::uint32_t>(i + 1);
}

// Appends a new key whose empty index slot is `slot`.
void IniSection::appendEntry(std::size_t slot, std::string_view key, std::string_view value)
{
    // `slot` must come from slotFor() with no growth since. The record is entered only after both
    // texts are stored, so a throwing store() leaves no half-made key.
    Entry entry;
    entry.key = store(key);
    entry.firstValue = store(value);
    m_entries.push_back(entry);
    m_index[slot] = static_cast<std::uint32_t>(m_entries.size());
}

IniSection::Span IniSection::store(std::string_view text)
{
    constexpr std::size_t kLimit = std::numeric_limits<std::uint32_t>::max();
    // Written as a subtraction so that it cannot overflow; it keeps each offset and size within 32
    // bits.
    if (text.size() > kLimit - m_text.size())
        throw std::length_error("INI section text exceeds 4 GiB");
    const Span span{static_cast<std::uint32_t>(m_text.size()), static_cast<std::uint32_t>(text.size())};
    m_text.append(text);
    return span;
}

void IniSection::discard(Span span) { m_discardedBytes += span.size; }

// Copies the text still in use into a new buffer, dropping replaced values.
void IniSection::compactText()
{
    std::string text;
    text.reserve(m_text.size() - m_discardedBytes);
    const auto keep = [&](Span &span) {
        // Read through the old offset before the next line replaces it; the view points into
        // m_text, which stays untouched until the end.
        const std::string_view content = textOf(span);
        span.offset = static_cast<std::uint32_t>(text.size());
        text.append(content);
    };
    // Every span must be moved, keys included, or it would point at the wrong text. Record numbers
    // do not change, so m_index stays valid.
    for (Entry &entry : m_entries) {
        keep(entry.key);
        keep(entry.firstValue);
        if (entry.furtherValues != 0) {
            for (Span &span : m_furtherValues[entry.furtherValues - 1])
                keep(span);
        }
    }
    m_text = std::move(text);
    m_discardedBytes = 0;
}
