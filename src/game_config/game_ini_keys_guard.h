#pragma once

class GameSettingsPage;

// Points out, above the game settings form, the keys of ServerSettings that
// the game reads from Game.ini only (it does nothing with them here, and drops
// keys it does not know from GameUserSettings.ini when it stops), with a button
// that moves their lines to Game.ini, each file backed up first, and then reads
// the file again. Looks again whenever the screen has read or saved its file.
void pointOutGameIniKeys(GameSettingsPage &page);

// The id of that warning in the screen's guard area.
extern const char *const kGameIniKeysWarning;
