#pragma once

#include "platform/failure.h"

#include <QString>

#include <optional>

// Whether Harbrix starts by itself, into the tray, when this user signs in to
// the PC. On Windows it is the user's own "Run" value "Harbrix" (under
// HKEY_CURRENT_USER, so no administrator is asked and no other user is
// touched), which the uninstaller removes as well; elsewhere the desktop's
// autostart entry harbrix.desktop in the user's configuration folder.

// The command that starts `executable` at sign-in: its quoted path and "--tray".
QString signInStartCommand(const QString &executable);
// The command stored to run at sign-in now; nothing when Harbrix does not start then.
std::optional<QString> storedSignInStart();
// Starts `executable` at every sign-in of this user from now on.
Result<Done> startAtSignIn(const QString &executable);
// Starts nothing at sign-in any more; done as well when nothing was stored.
Result<Done> stopStartingAtSignIn();
