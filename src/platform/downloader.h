#pragma once

#include "platform/failure.h"

#include <QString>

#include <chrono>
#include <functional>

class QObject;
class QUrl;

// Why a download saved no file: only a response with status 200 saves one.
struct DownloadFailure {
    enum class Kind { BadStatus, Failed };

    Kind kind;
    // What failed and why, in words.
    QString reason;
    int status = 0;  // the HTTP status, when a response came
};

// Done once the whole file is in place, or why it is not.
using DownloadResult = Result<Done, DownloadFailure>;

// The bounds of a download and how often it tells its progress.
struct DownloadLimits {
    // No byte for this long ends the transfer.
    std::chrono::milliseconds stallTimeout;
    // The whole transfer, however steadily it trickles.
    std::chrono::milliseconds timeLimit;
    // The body's size; a larger one ends the transfer as soon as it shows.
    qint64 maxSize;
    std::chrono::milliseconds progressInterval;
};

// How much of the body has arrived, and its whole size or -1 when unknown.
using DownloadProgress = std::function<void(qint64 received, qint64 total)>;

// Fetches `url` with one GET and streams the body into `path` as it arrives.
// The server's certificate is verified, redirects are not followed, and the
// request adds no headers of its own. The file appears only when the whole
// body has come with status 200, so a failed download leaves any earlier file
// as it was. While it runs, `progress` is told every `progressInterval`.
// `done` runs once on the event loop, and neither runs once `context` is gone;
// the transfer is then abandoned. Deleting the returned transfer cancels it:
// nothing more is written or told, and no file is left.
QObject *downloadFile(const QUrl &url, const QString &path, const DownloadLimits &limits, QObject *context,
                      std::function<void(const DownloadResult &result)> done, DownloadProgress progress = {});
