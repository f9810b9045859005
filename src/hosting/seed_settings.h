#pragma once

#include "ini_file/ini_document.h"
#include "platform/failure.h"

#include <QByteArray>
#include <QString>

#include <cstdint>

// The application's own copy of GameUserSettings.ini: it seeds a server's
// missing file and tells which values the game reads as numbers. It holds the
// game's own defaults, the remote console off among them.
inline const QString kSeedSettingsResource = QStringLiteral(":/ini/GameUserSettings.ini");

// The copy as a document, read once; empty if it cannot be read.
const IniDocument &seedSettings();

// The text of a server's new GameUserSettings.ini: the copy with the remote
// console on (RCONEnabled=True, RCONPort `rconPort`) and a new admin password,
// so that a stop can save the world from the server's very first run. Empty
// when the copy cannot be read. Safe on any thread.
QByteArray seededServerSettings(std::uint16_t rconPort);

// Writes seededServerSettings(rconPort) as the file `target` (a native path):
// done, or why not. The file appears only with its whole text (written
// beside it, then renamed), so nothing ever loads a part of it.
Result<Done> writeSeededServerSettings(const QString &target, std::uint16_t rconPort);
