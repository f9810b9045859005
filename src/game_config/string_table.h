#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// An insertion-ordered map from string to string, for the small constant tables
// of the key catalogue.
class StringTable final {
public:
    using Entry = std::pair<std::string, std::string>;

    StringTable() = default;
    StringTable(std::initializer_list<Entry> entries);

    // Stores `value` under `key`: in place when the key exists, else at the end.
    void set(std::string key, std::string value);
    // The value stored under exactly `key`, or nothing.
    std::optional<std::string> find(std::string_view key) const;

    std::size_t size() const { return m_entries.size(); }
    const std::vector<Entry> &entries() const { return m_entries; }
    std::vector<Entry>::const_iterator begin() const { return m_entries.begin(); }
    std::vector<Entry>::const_iterator end() const { return m_entries.end(); }

private:
    std::vector<Entry> m_entries;
};
