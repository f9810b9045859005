#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

// The shared per-user preference store, with the Steam password entry of the
// credential store beside it. Reads answer from memory; writes change memory at
// once and are persisted afterwards, in the order they were made.
class PreferenceStore {
public:
    virtual ~PreferenceStore() = default;

    virtual std::optional<std::string> text(std::string_view key) const = 0;
    virtual std::optional<bool> flag(std::string_view key) const = 0;
    virtual std::optional<std::int64_t> integer(std::string_view key) const = 0;

    virtual void setText(std::string_view key, std::string_view value) = 0;
    virtual void setFlag(std::string_view key, bool value) = 0;
    virtual void setInteger(std::string_view key, std::int64_t value) = 0;
    virtual void remove(std::string_view key) = 0;

    // Removes every preference; `done` runs once the persisted copy is cleared too.
    virtual void clear(std::function<void()> done) = 0;

    virtual std::optional<std::string> passwordEntry() const = 0;
    // Holds `password` in memory at once; `stored` (may be empty) learns later whether the
    // credential store took it, false when it cannot be used or refused the write.
    virtual void setPasswordEntry(std::string_view password, std::function<void(bool stored)> stored) = 0;
    virtual void deletePasswordEntry() = 0;
};
