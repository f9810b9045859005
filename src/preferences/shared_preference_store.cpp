// TEMPORARY in-memory stand-in until the QSettings/keychain store lands.
#include "preferences/shared_preference_store.h"

#include "preferences/preference_store.h"

#include <QPointer>
#include <QTimer>

#include <map>
#include <variant>

namespace {

class MemoryStore final : public PreferenceStore {
public:
    std::optional<std::string> text(std::string_view key) const override { return get<std::string>(key); }
    std::optional<bool> flag(std::string_view key) const override { return get<bool>(key); }
    std::optional<std::int64_t> integer(std::string_view key) const override { return get<std::int64_t>(key); }
    void setText(std::string_view key, std::string_view value) override { m_values[std::string(key)] = std::string(value); }
    void setFlag(std::string_view key, bool value) override { m_values[std::string(key)] = value; }
    void remove(std::string_view key) override { m_values.erase(std::string(key)); }
    void clear(std::function<void()> done) override { m_values.clear(); done(); }
    std::optional<std::string> passwordEntry() const override { return m_password; }
    void setPasswordEntry(std::string_view password) override { m_password = std::string(password); }
    void deletePasswordEntry() override { m_password.reset(); }

private:
    template <typename T>
    std::optional<T> get(std::string_view key) const
    {
        const auto it = m_values.find(std::string(key));
        if (it == m_values.end() || !std::holds_alternative<T>(it->second))
            return std::nullopt;
        return std::get<T>(it->second);
    }

    std::map<std::string, std::variant<std::string, bool, std::int64_t>> m_values;
    std::optional<std::string> m_password;
};

}  // namespace

SharedPreferenceStore &SharedPreferenceStore::instance()
{
    static SharedPreferenceStore shared;
    return shared;
}

void SharedPreferenceStore::obtain(QObject *context, std::function<void(PreferenceStore *)> ready)
{
    static MemoryStore store;
    QTimer::singleShot(0, context, [ready = std::move(ready)] { ready(&store); });
}
