#pragma once

#include "support/https_responder.h"
#include "support/test_certificates.h"

#include <QJsonObject>
#include <QList>
#include <QTcpSocket>

// An HTTPS server that the https_host helper program runs on this process's
// behalf, asked for over a control connection (see https_host_protocol.h).
// It lives as long as this object: the destructor closes it and returns once
// its port no longer listens.
class HostedHttpsServer final : public HttpsResponder {
    Q_OBJECT

public:
    HostedHttpsServer(const QString &hostAddress, const ServerIdentity &identity);
    ~HostedHttpsServer() override;

    void serve(const QByteArray &path, const HttpResponse &response) override;
    quint16 port() const override { return m_port; }
    void catchUp() override;

private:
    // Sends `message` and waits, with a bound, for the answer of type `answer`.
    QJsonObject ask(const QJsonObject &message, const QString &answer);
    void onReadable();

    QTcpSocket m_control;
    quint16 m_port = 0;
    QList<QJsonObject> m_answers;
};
