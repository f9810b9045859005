#pragma once

#include "support/http_exchange.h"
#include "support/https_responder.h"
#include "support/test_certificates.h"

#include <QList>
#include <QObject>
#include <QUrl>

#include <memory>

// An HTTPS server on 127.0.0.1 that answers each path with a fixed response,
// and 404 for paths it does not know. It records the requests it received.
//
// It serves from this process, unless HARBRIX_TEST_HTTPS_HOST names the
// control address ("127.0.0.1:<port>") of the https_host helper program: then
// the helper serves for it. scripts/test-windows does that for the Windows
// tests under Wine, whose TLS cannot serve a client of its own.
class HttpsServer final : public QObject {
    Q_OBJECT

public:
    explicit HttpsServer(const ServerIdentity &identity = TestCertificates::instance().trusted);
    ~HttpsServer() override;

    void serve(const QByteArray &path, const HttpResponse &response);

    // "127.0.0.1:<port>", the form a download host preference takes.
    QString host() const;
    QUrl url(const QByteArray &path) const;
    const QList<HttpRequest> &requests() const;

signals:
    void requestReceived(const HttpRequest &request);
    void connectionClosed();

private:
    std::unique_ptr<HttpsResponder> m_responder;
    QList<HttpRequest> m_requests;
};
