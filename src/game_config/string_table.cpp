#include "game_config/string_table.h"

#include <algorithm>

StringTable::StringTable(std::initializer_list<Entry> entries)
{
    for (const Entry &entry : entries)
        set(entry.first, entry.second);
}

void StringTable::set(std::string key, std::string value)
{
    const auto found =
        std::find_if(m_entries.begin(), m_entries.end(), [&key](const Entry &entry) { return entry.first == key; });
    if (found != m_entries.end())
        found->second = std::move(value);
    else
        m_entries.emplace_back(std::move(key), std::move(value));
}

std::optional<std::string> StringTable::find(std::string_view key) const
{
    const auto found =
        std::find_if(m_entries.begin(), m_entries.end(), [key](const Entry &entry) { return entry.first == key; });
    if (found == m_entries.end())
        return std::nullopt;
    return found->second;
}
