#pragma once

#include "preferences/server_settings.h"
#include "server/port_conflicts.h"

#include <QString>

#include <optional>
#include <string>
#include <vector>

class SettingsService;

// The name a server goes by: the host's, or "Server <n>" after its id while
// the host has given none, which stays its name when others are removed.
QString serverName(const ServerSettings &server);
// The name the server's runs are shown with: the host's, or "Server <n>"
// once the host has more than one server; empty for the only server while
// the host has given it none.
QString shownServerName(const SettingsService &settings, ServerId id);
// That name after its id alone.
QString defaultServerName(ServerId id);

// The stored server (other than `except`) whose install directory is the
// folder `installDir` names (as SteamCMD's directory stands in for an empty
// one), or none. Two servers never share one: their files, their running
// server and their world would be the same.
std::optional<ServerId> serverInstalledIn(const SettingsService &settings, const std::string &installDir,
                                          std::optional<ServerId> except = std::nullopt);
// Why `installDir` cannot be the install directory of a server other than
// `except`, naming the server installed there; none when it can.
std::optional<QString> installDirTakenReason(const SettingsService &settings, const std::string &installDir,
                                             std::optional<ServerId> except = std::nullopt);

// Why `installDir` cannot be stored as a server's install directory: a
// relative path, which would be read from wherever the application runs.
// None for a whole path, and for an empty one, which stands for SteamCMD's.
std::optional<QString> partialInstallDirReason(const std::string &installDir);
// Why `installDir` cannot be the install directory of the server `except` (or
// of a new one): a relative path, another server's folder, or one the user cannot write.
std::optional<QString> installDirProblem(const SettingsService &settings, const std::string &installDir,
                                         std::optional<ServerId> except = std::nullopt);

// The stored servers (but `except`) that are started in a cluster, whose
// cluster another server may join.
std::vector<ServerId> clusteredServers(const SettingsService &settings, std::optional<ServerId> except = std::nullopt);

// Every stored server by name with the game port it is started on, in the
// order of the list. Their remote console ports are not here: each server's
// own game settings hold them.
std::vector<ServerPorts> storedServerPorts(const SettingsService &settings);
