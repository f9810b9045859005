#pragma once

#include "platform/signature_check.h"

#include <chrono>

// What the install workflow takes from the platform, with the real parts as
// defaults; tests put in their own.
struct InstallOptions {
    SignatureCheck checkSignature = checkValveSignature;
    // A download that makes no progress for this long fails instead of keeping the screen busy.
    std::chrono::milliseconds downloadStallTimeout = std::chrono::seconds(60);
};
