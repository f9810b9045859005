#pragma once

#include <string_view>

// Where a server stands, as the application sees it.
enum class ServerState {
    Stopped,
    // Started, its log has not yet said that it takes players.
    Starting,
    // Its log said that it takes players.
    Ready,
    Stopping,
    // SteamCMD updates its files.
    Updating,
    // It ended without being asked to.
    Crashed,
    WaitingToRestart,
};

// Whether a server may go from `from` to `to`: a stop that fails goes back to
// where the server stood, and a server may end from any state that runs.
bool canChangeServerState(ServerState from, ServerState to);

// The state's name as a user reads it: "Starting", "Waiting to restart".
std::string_view serverStateName(ServerState state);

// The lines of the game's own log that say where a server stands. The log
// prefixes each with its time; a line says it when it contains the text.
inline constexpr std::string_view kReadyLogText = "Server has completed startup and is now advertising for join.";
inline constexpr std::string_view kWorldSavedLogText = "World Save Complete";

// Whether `lines` (one or more lines of the log) hold `text`.
bool logSays(std::string_view lines, std::string_view text);
