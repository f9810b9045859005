#include "platform/downloader.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSaveFile>
#include <QUrl>

namespace {

DownloadResult failed(const QString &error) { return {DownloadResult::Outcome::Failed, 0, error}; }

DownloadResult save(const QByteArray &body, const QString &path)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return failed(QStringLiteral("Cannot write %1: %2").arg(path, file.errorString()));
    // flush() before commit(): commit() can miss a failure to write the last buffered bytes.
    if (file.write(body) != body.size() || !file.flush() || !file.commit())
        return failed(QStringLiteral("Cannot write %1: %2").arg(path, file.errorString()));
    return {DownloadResult::Outcome::Saved, 200, {}};
}

DownloadResult finish(QNetworkReply *reply, const QString &path, std::chrono::milliseconds stallTimeout)
{
    const QVariant statusAttribute = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    const int status = statusAttribute.isValid() ? statusAttribute.toInt() : 0;
    if (status != 0 && status != 200)
        return {DownloadResult::Outcome::BadStatus, status, {}};
    switch (reply->error()) {
    case QNetworkReply::NoError:
        break;
    case QNetworkReply::OperationCanceledError:
    case QNetworkReply::TimeoutError:
        // Nothing else aborts the reply while its receiver lives: the transfer stalled.
        return failed(QStringLiteral("The download from %1 stalled: nothing arrived for %2 seconds.")
                          .arg(reply->url().host())
                          .arg(std::chrono::duration<double>(stallTimeout).count()));
    default:
        return failed(reply->errorString());
    }
    if (status != 200)
        return {DownloadResult::Outcome::BadStatus, status, {}};
    return save(reply->readAll(), path);
}

}  // namespace

void downloadFile(const QUrl &url, const QString &path, std::chrono::milliseconds stallTimeout,
                  QObject *context, std::function<void(const DownloadResult &result)> done)
{
    // Owned by the context, so that a transfer outliving its screen is dropped with it.
    auto *network = new QNetworkAccessManager(context);
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    request.setTransferTimeout(static_cast<int>(stallTimeout.count()));
    QNetworkReply *reply = network->get(request);
    QObject::connect(reply, &QNetworkReply::finished, context,
                     [network, reply, path, stallTimeout, done = std::move(done)] {
                         const DownloadResult result = finish(reply, path, stallTimeout);
                         network->deleteLater();
                         done(result);
                     });
}
