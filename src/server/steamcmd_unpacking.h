#pragma once

#include "platform/failure.h"
#include "platform/signature_check.h"

#include <QString>

#include <functional>
#include <optional>
#include <string>

// Unpacks a downloaded steamcmd.zip in SteamCMD's `directory` and checks the
// signature of the program it holds. Says in `addLine` what it skipped or
// removed; ends with why SteamCMD cannot be run from there, or done when it can.
Result<Done> unpackSteamCmd(const std::string &directory, const SignatureCheck &checkSignature,
                            const std::function<void(const QString &line)> &addLine);
