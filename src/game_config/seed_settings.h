#pragma once

#include "game_config/ini_document.h"

#include <QString>

// The application's own copy of GameUserSettings.ini: it seeds a server's
// missing file and tells which values the game reads as numbers.
inline const QString kSeedSettingsResource = QStringLiteral(":/ini/GameUserSettings.ini");

// The copy as a document, read once; empty if it cannot be read.
const IniDocument &seedSettings();
