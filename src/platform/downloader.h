#pragma once

#include <QString>

#include <chrono>
#include <functional>

class QObject;
class QUrl;

// How a download ended. Only a response with status 200 counts as `Saved`.
struct DownloadResult {
    enum class Outcome { Saved, BadStatus, Failed };

    Outcome outcome;
    int status = 0;  // the HTTP status, when a response came
    QString error;   // for `Failed`: the network, TLS or file system's text

    bool saved() const { return outcome == Outcome::Saved; }
};

// Fetches `url` with one GET and writes the body to `path` in one piece. The
// server's certificate is verified, redirects are not followed, and the
// request adds no headers of its own. A transfer that makes no progress for
// `stallTimeout` fails. The file is written only when the whole body has come
// with status 200, so a failed download leaves any earlier file as it was.
// `done` runs once on the event loop, and not at all once `context` is gone;
// the transfer is then abandoned.
void downloadFile(const QUrl &url, const QString &path, std::chrono::milliseconds stallTimeout,
                  QObject *context, std::function<void(const DownloadResult &result)> done);
