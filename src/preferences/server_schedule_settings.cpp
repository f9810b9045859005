#include "preferences/server_schedule_settings.h"

#include "preferences/preference_keys.h"
#include "preferences/preference_store.h"

#include <optional>
#include <string>

namespace {

std::optional<std::string> stored(const PreferenceStore &store, const std::string &key,
                                  const preference_keys::TextKey &)
{
    return store.text(key);
}

std::optional<bool> stored(const PreferenceStore &store, const std::string &key, const preference_keys::BoolKey &)
{
    return store.flag(key);
}

std::optional<std::int64_t> stored(const PreferenceStore &store, const std::string &key,
                                   const preference_keys::IntKey &)
{
    return store.integer(key);
}

void store(PreferenceStore &store, const std::string &key, std::string_view value) { store.setText(key, value); }
void store(PreferenceStore &store, const std::string &key, bool value) { store.setFlag(key, value); }
void store(PreferenceStore &store, const std::string &key, std::int64_t value) { store.setInteger(key, value); }

// The server's own value, else the first server's, else the key's default.
template <typename Key> auto effective(const PreferenceStore &store, ServerId id, const Key &key)
{
    using Value = typename decltype(stored(store, std::string(), key))::value_type;
    if (auto own = stored(store, serverKey(id, key.name), key))
        return *own;
    if (auto first = stored(store, std::string(key.name), key))
        return *first;
    return Value(key.defaultValue);
}

}  // namespace

template <typename Key, typename Value> void ServerScheduleSettings::write(const Key &key, const Value &value)
{
    if (m_id == firstServerId) {
        const auto before = effective(*m_store, firstServerId, key);
        if (before != value) {
            for (const ServerId other : m_others) {
                if (other != firstServerId && !stored(*m_store, serverKey(other, key.name), key))
                    store(*m_store, serverKey(other, key.name), before);
            }
        }
    }
    store(*m_store, serverKey(m_id, key.name), value);
}

RestartTimes ServerScheduleSettings::restartTimes() const
{
    return parseRestartTimes(effective(*m_store, m_id, preference_keys::restartTimes)).value_or(RestartTimes{});
}
bool ServerScheduleSettings::restartAfterCrash() const
{
    return effective(*m_store, m_id, preference_keys::restartAfterCrash);
}
std::int64_t ServerScheduleSettings::crashRestartLimit() const
{
    return effective(*m_store, m_id, preference_keys::crashRestartLimit);
}
std::int64_t ServerScheduleSettings::crashRestartWindowMinutes() const
{
    return effective(*m_store, m_id, preference_keys::crashRestartWindowMinutes);
}
bool ServerScheduleSettings::checkForUpdates() const
{
    return effective(*m_store, m_id, preference_keys::checkForUpdates);
}
std::int64_t ServerScheduleSettings::updateCheckMinutes() const
{
    return effective(*m_store, m_id, preference_keys::updateCheckMinutes);
}
bool ServerScheduleSettings::automaticUpdates() const
{
    return effective(*m_store, m_id, preference_keys::automaticUpdates);
}
bool ServerScheduleSettings::worldBackups() const { return effective(*m_store, m_id, preference_keys::worldBackups); }
std::int64_t ServerScheduleSettings::backupEveryHours() const
{
    return effective(*m_store, m_id, preference_keys::backupEveryHours);
}

void ServerScheduleSettings::restartTimes(const RestartTimes &value)
{
    write(preference_keys::restartTimes, restartTimesText(value));
}
void ServerScheduleSettings::restartAfterCrash(bool value) { write(preference_keys::restartAfterCrash, value); }
void ServerScheduleSettings::crashRestartLimit(std::int64_t value) { write(preference_keys::crashRestartLimit, value); }
void ServerScheduleSettings::crashRestartWindowMinutes(std::int64_t value)
{
    write(preference_keys::crashRestartWindowMinutes, value);
}
void ServerScheduleSettings::checkForUpdates(bool value) { write(preference_keys::checkForUpdates, value); }
void ServerScheduleSettings::updateCheckMinutes(std::int64_t value)
{
    write(preference_keys::updateCheckMinutes, value);
}
void ServerScheduleSettings::automaticUpdates(bool value) { write(preference_keys::automaticUpdates, value); }
void ServerScheduleSettings::worldBackups(bool value) { write(preference_keys::worldBackups, value); }
void ServerScheduleSettings::backupEveryHours(std::int64_t value) { write(preference_keys::backupEveryHours, value); }

bool ServerScheduleSettings::startWithHarbrix() const
{
    return m_store->flag(serverKey(m_id, preference_keys::startWithHarbrix.name))
        .value_or(preference_keys::startWithHarbrix.defaultValue);
}

void ServerScheduleSettings::startWithHarbrix(bool value)
{
    m_store->setFlag(serverKey(m_id, preference_keys::startWithHarbrix.name), value);
}

RestartTimes staggeredRestartTimes(const RestartTimes &times, int earlier, int stepMinutes)
{
    constexpr int day = 24 * 60;
    RestartTimes shifted;
    for (const int time : times)
        shifted.push_back(((time + earlier * stepMinutes) % day + day) % day);
    // Sorted and without repeats, as the times read from the store are.
    return parseRestartTimes(restartTimesText(shifted)).value_or(RestartTimes{});
}
