#pragma once

#include <optional>
#include <string>
#include <string_view>

// Which build of a Steam application is installed, and which one Steam offers,
// read from Valve's text KeyValues: the install's app manifest
// (steamapps/appmanifest_<appid>.acf) and SteamCMD's "+app_info_print <appid>".
// Both readers take any text: a file that is cut, nested too deep or not
// KeyValues at all gives nothing, never an exception. A build is a number:
// a value that is not one (empty, letters, a path) gives nothing too, so it is
// never shown or compared. A build is given without leading zeros.

// The manifest's AppState → buildid.
std::optional<std::string> installedBuildId(std::string_view appManifest);

// The public branch's build in SteamCMD's output for `appId`: the block named
// by the app id, then depots → branches → public → buildid. SteamCMD writes its
// own lines before and after the block, and may print the block more than once
// (asked twice, as its first answer is often empty or cut): the first block that
// names a build gives it.
std::optional<std::string> publicBuildId(std::string_view appInfoPrint, std::string_view appId);

// Whether build `candidate` comes after build `installed`, as numbers (both as
// the readers above give them).
bool isNewerBuild(std::string_view candidate, std::string_view installed);

// The app manifest below an install directory, joined as the other server paths are.
std::string appManifestPath(const std::string &installDir, std::string_view appId);
