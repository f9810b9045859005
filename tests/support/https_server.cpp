#include "support/https_server.h"

#include "support/hosted_https_server.h"
#include "support/local_https_server.h"

#include <gtest/gtest.h>

namespace {

std::unique_ptr<HttpsResponder> makeResponder(const ServerIdentity &identity)
{
    const QString hostAddress = qEnvironmentVariable("HARBRIX_TEST_HTTPS_HOST");
    if (!hostAddress.isEmpty())
        return std::make_unique<HostedHttpsServer>(hostAddress, identity);
    auto server = std::make_unique<LocalHttpsServer>(identity);
    if (server->port() == 0)
        ADD_FAILURE() << "cannot listen on 127.0.0.1: " << server->errorString().toStdString();
    return server;
}

}  // namespace

HttpsServer::HttpsServer(const ServerIdentity &identity) : m_responder(makeResponder(identity))
{
    connect(m_responder.get(), &HttpsResponder::requestReceived, this, [this](const HttpRequest &request) {
        m_requests.append(request);
        emit requestReceived(request);
    });
    connect(m_responder.get(), &HttpsResponder::connectionClosed, this, &HttpsServer::connectionClosed);
}

HttpsServer::~HttpsServer()
{
    // The hosted responder still reads the helper's last words as it closes:
    // they must not reach this server's members once they are gone.
    m_responder->disconnect(this);
    m_responder.reset();
}

void HttpsServer::serve(const QByteArray &path, const HttpResponse &response) { m_responder->serve(path, response); }

QString HttpsServer::host() const { return QStringLiteral("127.0.0.1:%1").arg(m_responder->port()); }

QUrl HttpsServer::url(const QByteArray &path) const
{
    return QUrl(QStringLiteral("https://") + host() + QString::fromLatin1(path));
}

const QList<HttpRequest> &HttpsServer::requests() const
{
    m_responder->catchUp();
    return m_requests;
}
