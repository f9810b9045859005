#pragma once

#include "platform/signature_check.h"

#include <QtGlobal>

#include <chrono>

// What an install takes from the platform, with the real parts as
// defaults; tests put in their own.
struct InstallOptions {
    SignatureCheck checkSignature = checkValveSignature;
    // A download that makes no progress for this long fails instead of keeping the install waiting.
    std::chrono::milliseconds downloadStallTimeout = std::chrono::seconds(60);
    // However steadily it trickles, a download ends after this long: SteamCMD's
    // archive of a few MB takes it only below 5 KB/s.
    std::chrono::milliseconds downloadTimeLimit = std::chrono::minutes(10);
    // Far above SteamCMD's archive of a few MB; a larger body is not it.
    qint64 downloadSizeLimit = qint64(64) << 20;
    // How often the console hears how much of the download has arrived.
    std::chrono::milliseconds downloadProgressInterval = std::chrono::seconds(5);
    // How long a cancelled SteamCMD has to quit before its processes are ended:
    // it needs a moment to close its downloads and write its state.
    std::chrono::milliseconds steamCmdQuitTimeout = std::chrono::seconds(15);
};
