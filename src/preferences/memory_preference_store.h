#pragma once

#include "preferences/preference_store.h"

#include <map>
#include <variant>

// Preferences held in memory only, for a screen shown without the user's own
// store (pictures of screens, tests). Clearing and password writes complete at once.
class MemoryPreferenceStore : public PreferenceStore {
public:
    using Value = std::variant<std::string, bool, std::int64_t>;

    std::optional<std::string> text(std::string_view key) const override { return get<std::string>(key); }
    std::optional<bool> flag(std::string_view key) const override { return get<bool>(key); }
    std::optional<std::int64_t> integer(std::string_view key) const override { return get<std::int64_t>(key); }
    void setText(std::string_view key, std::string_view value) override
    {
        values[std::string(key)] = std::string(value);
    }
    void setFlag(std::string_view key, bool value) override { values[std::string(key)] = value; }
    void setInteger(std::string_view key, std::int64_t value) override { values[std::string(key)] = value; }
    void remove(std::string_view key) override { values.erase(std::string(key)); }
    void clear(std::function<void()> done) override
    {
        values.clear();
        if (done)
            done();
    }
    std::optional<std::string> passwordEntry() const override { return password; }
    void setPasswordEntry(std::string_view value, std::function<void(bool stored)> stored) override
    {
        password = std::string(value);
        if (stored)
            stored(true);
    }
    void deletePasswordEntry() override { password.reset(); }

    std::map<std::string, Value, std::less<>> values;
    std::optional<std::string> password;

private:
    template <typename T> std::optional<T> get(std::string_view key) const
    {
        const auto it = values.find(key);
        if (it == values.end() || !std::holds_alternative<T>(it->second))
            return std::nullopt;
        return std::get<T>(it->second);
    }
};
