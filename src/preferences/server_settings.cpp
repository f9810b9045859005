#include "preferences/server_settings.h"

#include "preferences/preference_keys.h"
#include "preferences/preference_store.h"

#include <string>

std::string serverKey(ServerId id, std::string_view key)
{
    if (id == firstServerId)
        return std::string(key);
    return "servers/" + std::to_string(id) + "/" + std::string(key);
}

namespace {

std::string read(const PreferenceStore &store, const std::string &key, const preference_keys::TextKey &table)
{
    return store.text(key).value_or(std::string(table.defaultValue));
}

bool read(const PreferenceStore &store, const std::string &key, const preference_keys::BoolKey &table)
{
    return store.flag(key).value_or(table.defaultValue);
}

std::int64_t read(const PreferenceStore &store, const std::string &key, const preference_keys::IntKey &table)
{
    return store.integer(key).value_or(table.defaultValue);
}

}  // namespace

std::string ServerSettings::name() const
{
    return read(*m_store, key(preference_keys::serverName.name), preference_keys::serverName);
}

std::string ServerSettings::appInstallDir() const
{
    return read(*m_store, key(preference_keys::appInstallDir.name), preference_keys::appInstallDir);
}

bool ServerSettings::noBattlEye() const
{
    return read(*m_store, key(preference_keys::noBattlEye.name), preference_keys::noBattlEye);
}

std::int64_t ServerSettings::maxPlayers() const
{
    return read(*m_store, key(preference_keys::maxPlayers.name), preference_keys::maxPlayers);
}

bool ServerSettings::maxPlayersChosen() const
{
    return m_store->integer(key(preference_keys::maxPlayers.name)).has_value();
}

std::string ServerSettings::serverMap() const
{
    std::string map = read(*m_store, key(preference_keys::serverMap.name), preference_keys::serverMap);
    if (!isServerMapName(map))
        return std::string(preference_keys::serverMap.defaultValue);
    return map;
}

ModIds ServerSettings::mods() const
{
    return parseModIds(read(*m_store, key(preference_keys::mods.name), preference_keys::mods)).ids;
}

ModIds ServerSettings::passiveMods() const
{
    return parseModIds(read(*m_store, key(preference_keys::passiveMods.name), preference_keys::passiveMods)).ids;
}

bool ServerSettings::clusterEnabled() const
{
    return read(*m_store, key(preference_keys::clusterEnabled.name), preference_keys::clusterEnabled);
}

std::string ServerSettings::clusterId() const
{
    std::string id = read(*m_store, key(preference_keys::clusterId.name), preference_keys::clusterId);
    return clusterIdProblem(id) ? std::string() : id;
}

std::string ServerSettings::clusterFolder() const
{
    std::string folder = read(*m_store, key(preference_keys::clusterFolder.name), preference_keys::clusterFolder);
    return clusterFolderProblem(folder) ? std::string() : folder;
}

std::int64_t ServerSettings::gamePort() const
{
    return read(*m_store, key(preference_keys::gamePort.name), preference_keys::gamePort);
}

bool ServerSettings::gamePortChosen() const
{
    return m_store->integer(key(preference_keys::gamePort.name)).has_value();
}

bool ServerSettings::allPlatforms() const
{
    return read(*m_store, key(preference_keys::allPlatforms.name), preference_keys::allPlatforms);
}

ServerLaunchOptions ServerSettings::launchOptions() const
{
    ServerLaunchOptions options;
    options.mods = mods();
    options.passiveMods = passiveMods();
    if (clusterEnabled()) {
        options.clusterId = clusterId();
        options.clusterFolder = clusterFolder();
    }
    if (gamePortChosen())
        options.gamePort = gamePortOf(gamePort());
    options.allPlatforms = allPlatforms();
    return options;
}

void ServerSettings::name(std::string_view value) { m_store->setText(key(preference_keys::serverName.name), value); }

void ServerSettings::appInstallDir(std::string_view value)
{
    m_store->setText(key(preference_keys::appInstallDir.name), value);
}

void ServerSettings::noBattlEye(bool value) { m_store->setFlag(key(preference_keys::noBattlEye.name), value); }

void ServerSettings::maxPlayers(std::int64_t value)
{
    m_store->setInteger(key(preference_keys::maxPlayers.name), value);
}

void ServerSettings::serverMap(std::string_view value)
{
    m_store->setText(key(preference_keys::serverMap.name), value);
}

void ServerSettings::mods(const ModIds &value) { m_store->setText(key(preference_keys::mods.name), modIdsText(value)); }

void ServerSettings::passiveMods(const ModIds &value)
{
    m_store->setText(key(preference_keys::passiveMods.name), modIdsText(value));
}

void ServerSettings::clusterEnabled(bool value) { m_store->setFlag(key(preference_keys::clusterEnabled.name), value); }

void ServerSettings::clusterId(std::string_view value)
{
    m_store->setText(key(preference_keys::clusterId.name), value);
}

void ServerSettings::clusterFolder(std::string_view value)
{
    m_store->setText(key(preference_keys::clusterFolder.name), value);
}

void ServerSettings::gamePort(std::int64_t value) { m_store->setInteger(key(preference_keys::gamePort.name), value); }

void ServerSettings::allPlatforms(bool value) { m_store->setFlag(key(preference_keys::allPlatforms.name), value); }

std::string ServerSettings::routerForwards() const
{
    return read(*m_store, key(preference_keys::routerForwards.name), preference_keys::routerForwards);
}

void ServerSettings::routerForwards(std::string_view value)
{
    m_store->setText(key(preference_keys::routerForwards.name), value);
}

void ServerSettings::joinClusterOf(const ServerSettings &other)
{
    clusterEnabled(true);
    clusterId(other.clusterId());
    clusterFolder(other.clusterFolder());
}
