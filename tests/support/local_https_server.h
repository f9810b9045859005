#pragma once

#include "support/https_responder.h"
#include "support/test_certificates.h"

#include <QSslServer>

#include <map>

class QSslSocket;

// An HTTPS server in this process that answers each path with a fixed
// response, and 404 for paths it does not know.
class LocalHttpsServer final : public HttpsResponder {
    Q_OBJECT

public:
    explicit LocalHttpsServer(const ServerIdentity &identity);

    void serve(const QByteArray &path, const HttpResponse &response) override;
    quint16 port() const override { return m_server.serverPort(); }
    QString errorString() const { return m_server.errorString(); }

private:
    void onConnection();
    void onReadable(QSslSocket *socket);
    void answer(QSslSocket *socket, const HttpRequest &request);
    static void sendInPieces(QSslSocket *socket, const HttpResponse &response);

    QSslServer m_server;
    std::map<QByteArray, HttpResponse> m_responses;
};
