#pragma once

#include <QObject>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

// Turns the remote console on in the GameUserSettings.ini of the server in
// `installDir`, for its next start: read and written as the game settings
// screen does (its own sections kept as they were, a backup of the file it
// replaces, never over a file that changed on disk meanwhile), keeping a
// valid port and admin password that are there already; a port newly given is
// the game's default unless another of the host's servers (as the
// application's settings hold them) takes it. Ends once, with the
// port the server will use or why nothing was written; nothing is called
// once `context` is gone.
void enableRemoteConsoleIn(const std::string &installDir, QObject *context,
                           std::function<void(std::optional<std::uint16_t> port, const QString &failure)> done);

// Where the host reads the admin password once the remote console is on,
// said after it was turned on: the password itself is never shown there.
QString adminPasswordWhereabouts();
