#pragma once

#include "platform/signature_check.h"

#include <QString>

#include <functional>
#include <optional>
#include <string>

// Unpacks a downloaded steamcmd.zip in SteamCMD's `directory` and checks the
// signature of the program it holds. Says in `addLine` what it skipped or
// removed; returns why SteamCMD cannot be run from there, or nothing when it can.
std::optional<QString> unpackSteamCmd(const std::string &directory, const SignatureCheck &checkSignature,
                                      const std::function<void(const QString &line)> &addLine);
