#pragma once

#include "server/server_stop.h"

class GameRulesPage;
class GameSettingsPage;
class ProcessRegistry;

// The game settings screen's warning about a running server: a server
// rewrites its GameUserSettings.ini when it stops, so whatever the screen
// saves while that server runs is lost at its next stop. While a server
// started from the screen's install directory runs, the screen's guard area
// says so and offers to stop it first; the warning goes when the server ends.
void guardAgainstRunningServer(GameSettingsPage &page, ProcessRegistry &registry, ServerStop::Limits limits);
// The same warning on the game rules screen: the server rewrites Game.ini as it stops too.
void guardAgainstRunningServer(GameRulesPage &page, ProcessRegistry &registry, ServerStop::Limits limits);

// The id of that warning in the screen's guard area.
extern const char *const kRunningServerWarning;
