#pragma once

#include "support/test_certificates.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QObject>
#include <QSslServer>
#include <QUrl>

#include <chrono>
#include <map>
#include <utility>

class QSslSocket;

struct HttpResponse {
    int status = 200;
    QByteArray body;
    QByteArray location;  // sent as the Location header when not empty
    // Accept the request and never answer it.
    bool stall = false;
    // The body in pieces of this size, one each `pieceInterval`; 0 sends it at once.
    qsizetype pieceSize = 0;
    std::chrono::milliseconds pieceInterval{0};
    // The Content-Length header: the body's size by default, none when `withoutLength`.
    qint64 declaredLength = -1;
    bool withoutLength = false;
    QList<std::pair<QByteArray, QByteArray>> headers = {};

    static HttpResponse ok(const QByteArray &body) { return {200, body, {}, false}; }
    static HttpResponse withStatus(int status, const QByteArray &body = {}) { return {status, body, {}, false}; }
    static HttpResponse redirect(int status, const QByteArray &location) { return {status, {}, location, false}; }
    static HttpResponse stalled() { return {0, {}, {}, true}; }
    static HttpResponse trickling(const QByteArray &body, qsizetype pieceSize, std::chrono::milliseconds interval)
    {
        HttpResponse response = ok(body);
        response.pieceSize = pieceSize;
        response.pieceInterval = interval;
        return response;
    }
};

struct HttpRequest {
    QByteArray method;
    QByteArray path;
    QMap<QByteArray, QByteArray> headers;  // names in lower case
};

// An HTTPS server on 127.0.0.1 that answers each path with a fixed response,
// and 404 for paths it does not know. It records the requests it received.
class HttpsServer final : public QObject {
    Q_OBJECT

public:
    explicit HttpsServer(const ServerIdentity &identity = TestCertificates::instance().trusted);

    void serve(const QByteArray &path, const HttpResponse &response);

    // "127.0.0.1:<port>", the form a download host preference takes.
    QString host() const;
    QUrl url(const QByteArray &path) const;
    const QList<HttpRequest> &requests() const { return m_requests; }

signals:
    void requestReceived(const HttpRequest &request);
    void connectionClosed();

private:
    void onConnection();
    void onReadable(QSslSocket *socket);
    void answer(QSslSocket *socket, const HttpRequest &request);
    static void sendInPieces(QSslSocket *socket, const HttpResponse &response);

    QSslServer m_server;
    std::map<QByteArray, HttpResponse> m_responses;
    QList<HttpRequest> m_requests;
};
