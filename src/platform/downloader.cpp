#include "platform/downloader.h"

#include "platform/byte_size.h"
#include "platform/duration_text.h"
#include "platform/file_writing.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSaveFile>
#include <QTimer>
#include <QUrl>

#include <array>

namespace {

DownloadResult failed(const QString &error) { return DownloadFailure{DownloadFailure::Kind::Failed, error}; }

// The network's text of a failure, with what it leaves out put in words.
QString networkFailureText(const QNetworkReply &reply)
{
    const QString text = reply.errorString().trimmed();
    if (!text.endsWith(QLatin1Char(':')))
        return text;
    if (text.startsWith(QLatin1String("Decompression failed"))) {
        const QByteArray encoding = reply.rawHeader("Content-Encoding");
        return QCoreApplication::translate(
                   "Downloader",
                   "%1 the server sent the file compressed (%2), but the compressed data is damaged, so it "
                   "could not be read.")
            .arg(text, encoding.isEmpty() ? QCoreApplication::translate("Downloader", "encoding unknown")
                                          : QString::fromLatin1(encoding));
    }
    return QCoreApplication::translate("Downloader", "%1 the connection to %2 failed without a reason being given.")
        .arg(text, reply.url().host());
}

// One transfer: owned by its context, gone with it.
class Transfer final : public QObject {
public:
    Transfer(const QUrl &url, const QString &path, const DownloadLimits &limits, QObject *context,
             std::function<void(const DownloadResult &result)> done, DownloadProgress progress)
        : QObject(context), m_file(path), m_limits(limits), m_done(std::move(done)), m_progress(std::move(progress))
    {
        auto *network = new QNetworkAccessManager(this);
        QNetworkRequest request(url);
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
        request.setTransferTimeout(static_cast<int>(limits.stallTimeout.count()));
        m_reply = network->get(request);
        // The body passes through in small pieces, never as a whole.
        m_reply->setReadBufferSize(chunkSize);
        connect(m_reply, &QNetworkReply::metaDataChanged, this, &Transfer::onMetaData);
        connect(m_reply, &QNetworkReply::readyRead, this, &Transfer::onReadyRead);
        connect(m_reply, &QNetworkReply::finished, this, &Transfer::onFinished);

        m_deadline.setSingleShot(true);
        connect(&m_deadline, &QTimer::timeout, this, [this] {
            stop(QCoreApplication::translate(
                     "Downloader", "The download from %1 did not finish within %2 (%3 had arrived), so it was stopped.")
                     .arg(host(), durationText(m_limits.timeLimit), byteSizeText(m_received)));
        });
        m_deadline.start(limits.timeLimit);
        if (m_progress) {
            connect(&m_progressTimer, &QTimer::timeout, this, [this] { m_progress(m_received, m_total); });
            m_progressTimer.start(limits.progressInterval);
        }
    }

private:
    static constexpr qint64 chunkSize = 64 * 1024;

    QString host() const { return m_reply->url().host(); }
    int status() const { return m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(); }

    void onMetaData()
    {
        if (status() != 200)
            return;
        const QVariant length = m_reply->header(QNetworkRequest::ContentLengthHeader);
        if (!length.isValid())
            return;
        // A compressed body's length says nothing about what it unpacks to.
        if (m_reply->rawHeader("Content-Encoding").isEmpty())
            m_total = length.toLongLong();
        if (length.toLongLong() > m_limits.maxSize)
            stopTooLarge();
    }

    void onReadyRead()
    {
        if (m_stopReason)
            return;
        if (status() != 200) {
            m_reply->skip(m_reply->bytesAvailable());
            return;
        }
        if (!m_file.isOpen() && !openFile())
            return;
        std::array<char, chunkSize> buffer{};
        while (m_reply->bytesAvailable() > 0) {
            const qint64 read = m_reply->read(buffer.data(), chunkSize);
            if (read <= 0)
                break;
            m_received += read;
            if (m_received > m_limits.maxSize)
                return stopTooLarge();
            if (const Result<Done> written = writeAll(m_file, buffer.data(), read); !written)
                return stop(QCoreApplication::translate("Downloader", "Cannot write %1: %2")
                                .arg(m_file.fileName(), written.failure().reason));
        }
    }

    bool openFile()
    {
        if (m_file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            return true;
        stop(QCoreApplication::translate("Downloader", "Cannot write %1: %2")
                 .arg(m_file.fileName(), fileFailureReason(m_file)));
        return false;
    }

    void stopTooLarge()
    {
        stop(QCoreApplication::translate(
                 "Downloader",
                 "The download from %1 was stopped: it is larger than %2, far more than a SteamCMD archive.")
                 .arg(host(), byteSizeText(m_limits.maxSize)));
    }

    // Ends the transfer early; `onFinished` reports `reason`.
    void stop(const QString &reason)
    {
        if (m_stopReason)
            return;
        m_stopReason = reason;
        m_reply->abort();
    }

    void onFinished()
    {
        m_deadline.stop();
        m_progressTimer.stop();
        const DownloadResult result = outcome();
        if (!result && m_file.isOpen()) {
            // Discarded now, not when this transfer goes: on Windows an open
            // file would keep its folder from being removed by `done`.
            m_file.cancelWriting();
            static_cast<void>(m_file.commit());
        }
        deleteLater();
        // Kept here, since `done` may take the context, and this transfer, with it.
        const auto done = std::move(m_done);
        done(result);
    }

    DownloadResult outcome()
    {
        if (m_stopReason)
            return failed(*m_stopReason);
        const int code = status();
        if (code != 0 && code != 200)
            return badStatus(code);
        switch (m_reply->error()) {
        case QNetworkReply::NoError:
            break;
        case QNetworkReply::OperationCanceledError:
        case QNetworkReply::TimeoutError:
            // Nothing else aborts the reply while its receiver lives: the transfer stalled.
            return failed(
                QCoreApplication::translate("Downloader", "The download from %1 stalled: nothing arrived for %2.")
                    .arg(host(), durationText(m_limits.stallTimeout)));
        default:
            return failed(networkFailureText(*m_reply));
        }
        if (code != 200)
            return badStatus(code);
        onReadyRead();
        if (m_stopReason)
            return failed(*m_stopReason);
        // An empty body still makes a file.
        if (!m_file.isOpen() && !openFile())
            return failed(*m_stopReason);
        if (!m_file.commit())
            return failed(QCoreApplication::translate("Downloader", "Cannot write %1: %2")
                              .arg(m_file.fileName(), fileFailureReason(m_file)));
        return Done{};
    }

    DownloadResult badStatus(int code) const
    {
        return DownloadFailure{DownloadFailure::Kind::BadStatus,
                               QCoreApplication::translate("Downloader", "%1 answered with HTTP status %2.")
                                   .arg(host(), QString::number(code)),
                               code};
    }

    QNetworkReply *m_reply;
    QSaveFile m_file;
    DownloadLimits m_limits;
    std::function<void(const DownloadResult &result)> m_done;
    DownloadProgress m_progress;
    QTimer m_deadline;
    QTimer m_progressTimer;
    qint64 m_received = 0;
    qint64 m_total = -1;
    std::optional<QString> m_stopReason;
};

}  // namespace

QObject *downloadFile(const QUrl &url, const QString &path, const DownloadLimits &limits, QObject *context,
                      std::function<void(const DownloadResult &result)> done, DownloadProgress progress)
{
    return new Transfer(url, path, limits, context, std::move(done), std::move(progress));
}
