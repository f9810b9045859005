#pragma once

#include "server/server_launch_options.h"

#include <cstdint>
#include <string>
#include <string_view>

class PreferenceStore;

// Which of the host's servers, stable for as long as the server is stored.
using ServerId = std::int64_t;

// The server an installation from before there were several servers has:
// it cannot be removed, and its values are where that installation left them.
inline constexpr ServerId firstServerId = 0;

// Where the value `key` of server `id` is stored.
std::string serverKey(ServerId id, std::string_view key);

// Typed access to one server's own preferences, each read giving the stored
// value when it is valid, else the key's default, so a value put into the
// store by hand never adds options to the server's command line.
class ServerSettings final {
public:
    ServerSettings(PreferenceStore &store, ServerId id) : m_store(&store), m_id(id) {}

    ServerId id() const { return m_id; }

    // The name the host gave it; empty when none.
    std::string name() const;
    std::string appInstallDir() const;
    bool noBattlEye() const;
    std::int64_t maxPlayers() const;
    // Whether a player limit is stored, rather than the default.
    bool maxPlayersChosen() const;
    std::string serverMap() const;
    ModIds mods() const;
    ModIds passiveMods() const;
    bool clusterEnabled() const;
    std::string clusterId() const;
    std::string clusterFolder() const;
    std::int64_t gamePort() const;
    // Whether a game port is stored, rather than the default.
    bool gamePortChosen() const;
    bool allPlatforms() const;
    // The router forwards Harbrix made for it, as preference_keys::routerForwards keeps them.
    std::string routerForwards() const;
    // The options it is started with beyond its map, player limit and
    // BattlEye choice: a cluster only while clustering is on, a game port
    // only when one within range is stored.
    ServerLaunchOptions launchOptions() const;

    void name(std::string_view value);
    void appInstallDir(std::string_view value);
    void noBattlEye(bool value);
    void maxPlayers(std::int64_t value);
    void serverMap(std::string_view value);
    void mods(const ModIds &value);
    void passiveMods(const ModIds &value);
    void clusterEnabled(bool value);
    void clusterId(std::string_view value);
    void clusterFolder(std::string_view value);
    void gamePort(std::int64_t value);
    void allPlatforms(bool value);
    void routerForwards(std::string_view value);

    // Puts this server into the cluster of `other`: the same id and folder,
    // since servers share their players' transfers only through both.
    void joinClusterOf(const ServerSettings &other);

private:
    std::string key(std::string_view name) const { return serverKey(m_id, name); }

    PreferenceStore *m_store;
    ServerId m_id;
};
