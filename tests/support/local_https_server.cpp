#include "support/local_https_server.h"

#include <QSslConfiguration>
#include <QSslSocket>
#include <QTimer>

#include <memory>
#include <optional>

namespace {

std::optional<HttpRequest> parseRequest(const QByteArray &head)
{
    const QList<QByteArray> lines = head.split('\n');
    const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
    if (requestLine.size() != 3)
        return std::nullopt;
    HttpRequest request{requestLine[0], requestLine[1], {}};
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const qsizetype colon = lines[i].indexOf(':');
        if (colon > 0)
            request.headers.insert(lines[i].left(colon).trimmed().toLower(), lines[i].mid(colon + 1).trimmed());
    }
    return request;
}

}  // namespace

LocalHttpsServer::LocalHttpsServer(const ServerIdentity &identity)
{
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.setLocalCertificate(identity.certificate);
    configuration.setPrivateKey(identity.key);
    configuration.setPeerVerifyMode(QSslSocket::VerifyNone);
    m_server.setSslConfiguration(configuration);
    connect(&m_server, &QSslServer::pendingConnectionAvailable, this, &LocalHttpsServer::onConnection);
    m_server.listen(QHostAddress::LocalHost, 0);
}

void LocalHttpsServer::serve(const QByteArray &path, const HttpResponse &response) { m_responses[path] = response; }

void LocalHttpsServer::onConnection()
{
    while (m_server.hasPendingConnections()) {
        auto *socket = qobject_cast<QSslSocket *>(m_server.nextPendingConnection());
        socket->setParent(this);
        connect(socket, &QSslSocket::readyRead, this, [this, socket] { onReadable(socket); });
        connect(socket, &QSslSocket::disconnected, this, &HttpsResponder::connectionClosed);
        connect(socket, &QSslSocket::disconnected, socket, &QObject::deleteLater);
        onReadable(socket);
    }
}

void LocalHttpsServer::onReadable(QSslSocket *socket)
{
    // A request is its head and, when it says it has one, a body of the length it declares.
    QByteArray head = socket->property("head").toByteArray() + socket->readAll();
    socket->setProperty("head", head);
    const qsizetype headEnd = head.indexOf("\r\n\r\n");
    if (headEnd < 0)
        return;
    std::optional<HttpRequest> request = parseRequest(head.left(headEnd));
    if (!request) {
        socket->disconnectFromHost();
        return;
    }
    const qsizetype bodyLength = request->headers.value("content-length", "0").toLongLong();
    if (head.size() - (headEnd + 4) < bodyLength)
        return;
    socket->setProperty("head", QByteArray());
    request->body = head.mid(headEnd + 4, bodyLength);
    emit requestReceived(*request);
    answer(socket, *request);
}

void LocalHttpsServer::answer(QSslSocket *socket, const HttpRequest &request)
{
    const auto found = m_responses.find(request.path);
    const HttpResponse response =
        found != m_responses.end() ? found->second : HttpResponse::withStatus(404, "not here");
    if (response.stall)
        return;
    QByteArray head = "HTTP/1.1 " + QByteArray::number(response.status) + " Test\r\n";
    if (!response.withoutLength) {
        const qint64 length = response.declaredLength >= 0 ? response.declaredLength : response.body.size();
        head += "Content-Length: " + QByteArray::number(length) + "\r\n";
    }
    head += "Connection: close\r\n";
    if (!response.location.isEmpty())
        head += "Location: " + response.location + "\r\n";
    for (const auto &[name, value] : response.headers)
        head += name + ": " + value + "\r\n";
    socket->write(head + "\r\n");
    if (response.pieceSize > 0)
        return sendInPieces(socket, response);
    socket->write(response.body);
    socket->disconnectFromHost();
}

void LocalHttpsServer::sendInPieces(QSslSocket *socket, const HttpResponse &response)
{
    // The timer goes with the socket when the client hangs up.
    auto *timer = new QTimer(socket);
    auto sent = std::make_shared<qsizetype>(0);
    QObject::connect(timer, &QTimer::timeout, socket, [socket, timer, sent, response] {
        socket->write(response.body.mid(*sent, response.pieceSize));
        *sent += response.pieceSize;
        if (*sent >= response.body.size()) {
            timer->stop();
            socket->disconnectFromHost();
        }
    });
    timer->start(response.pieceInterval);
}
