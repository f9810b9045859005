#pragma once

#include "server/server_launch_options.h"

#include <cstdint>
#include <string>
#include <utility>

// Launch options with one kind of choice made, for the tables of the tests.

inline ServerLaunchOptions withMods(ModIds mods, ModIds passiveMods = {})
{
    ServerLaunchOptions options;
    options.mods = std::move(mods);
    options.passiveMods = std::move(passiveMods);
    return options;
}

inline ServerLaunchOptions inCluster(std::string id, std::string folder = {})
{
    ServerLaunchOptions options;
    options.clusterId = std::move(id);
    options.clusterFolder = std::move(folder);
    return options;
}

inline ServerLaunchOptions onPort(std::uint16_t port)
{
    ServerLaunchOptions options;
    options.gamePort = port;
    return options;
}

inline ServerLaunchOptions onAllPlatforms()
{
    ServerLaunchOptions options;
    options.allPlatforms = true;
    return options;
}
