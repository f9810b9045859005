// The list of the host's servers: the first, whose values have always been
// stored, then those added since, each under a prefix of its own.
#include "preferences/settings_service.h"

#include "preferences/preference_keys.h"
#include "preferences/preference_store.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <string>

namespace {

// The stored list of the servers after the first; an entry put in by hand
// that is no such id, or names a server twice, is left out.
std::vector<ServerId> storedServerIds(const PreferenceStore &store)
{
    const std::string text =
        store.text(preference_keys::serverIds.name).value_or(std::string(preference_keys::serverIds.defaultValue));
    std::vector<ServerId> ids;
    std::string_view rest = text;
    while (!rest.empty()) {
        const std::size_t comma = rest.find(',');
        std::string_view entry = rest.substr(0, comma);
        // Spaces a hand-edit put around an id are not part of it.
        while (!entry.empty() && entry.front() == ' ')
            entry.remove_prefix(1);
        while (!entry.empty() && entry.back() == ' ')
            entry.remove_suffix(1);
        rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
        ServerId id = 0;
        const auto [end, error] = std::from_chars(entry.data(), entry.data() + entry.size(), id);
        if (error != std::errc() || end != entry.data() + entry.size() || id <= firstServerId)
            continue;
        if (std::find(ids.begin(), ids.end(), id) == ids.end())
            ids.push_back(id);
    }
    return ids;
}

void storeServerIds(PreferenceStore &store, const std::vector<ServerId> &ids)
{
    std::string text;
    for (const ServerId id : ids) {
        if (!text.empty())
            text += ',';
        text += std::to_string(id);
    }
    store.setText(preference_keys::serverIds.name, text);
}

void removeServerKeys(PreferenceStore &store, ServerId id)
{
    for (const std::string_view key : preference_keys::serverKeyNames)
        store.remove(serverKey(id, key));
    for (const std::string_view key : preference_keys::serverScheduleKeyNames)
        store.remove(serverKey(id, key));
}

}  // namespace

std::vector<ServerId> SettingsService::serverIds() const
{
    std::vector<ServerId> ids{firstServerId};
    const std::vector<ServerId> others = storedServerIds(*m_store);
    ids.insert(ids.end(), others.begin(), others.end());
    return ids;
}

ServerId SettingsService::addServer(std::string_view installDir)
{
    std::vector<ServerId> ids = storedServerIds(*m_store);
    // A counter put back by hand still never hands out an id in use.
    ServerId id = std::max<ServerId>(
        m_store->integer(preference_keys::nextServerId.name).value_or(preference_keys::nextServerId.defaultValue),
        firstServerId + 1);
    for (const ServerId used : ids)
        id = std::max(id, used + 1);
    // Values left by a server removed outside the application are not the new one's.
    removeServerKeys(*m_store, id);
    ids.push_back(id);
    m_store->setInteger(preference_keys::nextServerId.name, id + 1);
    storeServerIds(*m_store, ids);
    server(id).appInstallDir(installDir);
    return id;
}

bool SettingsService::removeServer(ServerId id)
{
    std::vector<ServerId> ids = storedServerIds(*m_store);
    const auto it = std::find(ids.begin(), ids.end(), id);
    if (it == ids.end())
        return false;
    ids.erase(it);
    storeServerIds(*m_store, ids);
    removeServerKeys(*m_store, id);
    return true;
}

void SettingsService::staggerRestartsInCluster(ServerId id)
{
    const ServerSettings joining = server(id);
    if (!joining.clusterEnabled())
        return;
    std::optional<ServerId> first;
    int earlier = 0;
    for (const ServerId other : serverIds()) {
        const ServerSettings member = server(other);
        if (other == id || !member.clusterEnabled() || member.clusterId() != joining.clusterId())
            continue;
        if (!first)
            first = other;
        ++earlier;
    }
    if (!first)
        return;
    schedule(id).restartTimes(staggeredRestartTimes(schedule(*first).restartTimes(), earlier));
}

ServerId SettingsService::chosenServer() const
{
    const ServerId id =
        m_store->integer(preference_keys::chosenServer.name).value_or(preference_keys::chosenServer.defaultValue);
    const std::vector<ServerId> ids = serverIds();
    return std::find(ids.begin(), ids.end(), id) == ids.end() ? firstServerId : id;
}

void SettingsService::chosenServer(ServerId id) { m_store->setInteger(preference_keys::chosenServer.name, id); }
