// https_host: serves the tests' HTTPS responses for test programs that cannot
// serve them themselves, the Windows tests under Wine: Wine's TLS cannot serve
// a client of its own. Each control connection on 127.0.0.1 gets an HTTPS
// server of its own, with the certificate and key the test program sends, so
// the client trusts exactly what it would trust in-process (see
// https_host_protocol.h). It prints its control port on the first line of its
// standard output and runs until its standard input closes, so that it never
// outlives the script that started it, however that script ends.
#include "support/https_host_protocol.h"
#include "support/local_https_server.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QSocketNotifier>
#include <QTcpServer>
#include <QTcpSocket>

#include <cstdio>
#include <memory>

#include <unistd.h>

namespace {

// One control connection and the HTTPS server it asked for; it goes with the connection.
class Session final : public QObject {
public:
    explicit Session(QTcpSocket *control) : QObject(control), m_control(control)
    {
        connect(control, &QTcpSocket::readyRead, this, &Session::onReadable);
        connect(control, &QTcpSocket::disconnected, control, &QObject::deleteLater);
    }

private:
    void onReadable()
    {
        while (m_control->canReadLine())
            handle(QJsonDocument::fromJson(m_control->readLine()).object());
    }

    void handle(const QJsonObject &message)
    {
        const QString type = message["type"].toString();
        if (type == QLatin1String("open")) {
            open(https_host::toIdentity(message["identity"].toObject()));
            send({{"type", "opened"}, {"port", m_server ? m_server->port() : 0}});
        } else if (type == QLatin1String("serve") && m_server) {
            m_server->serve(message["path"].toString().toLatin1(),
                            https_host::toResponse(message["response"].toObject()));
            send({{"type", "served"}});
        } else if (type == QLatin1String("sync")) {
            send({{"type", "synced"}});
        } else if (type == QLatin1String("close")) {
            m_server.reset();
            send({{"type", "closed"}});
        } else {
            std::fprintf(stderr, "https_host: unexpected message %s\n", qPrintable(type));
            m_control->disconnectFromHost();
        }
    }

    void open(const ServerIdentity &identity)
    {
        m_server = std::make_unique<LocalHttpsServer>(identity);
        if (m_server->port() == 0) {
            std::fprintf(stderr, "https_host: cannot listen: %s\n", qPrintable(m_server->errorString()));
            m_server.reset();
            return;
        }
        connect(m_server.get(), &HttpsResponder::requestReceived, this, [this](const HttpRequest &request) {
            send({{"type", "request"}, {"request", https_host::fromRequest(request)}});
        });
        connect(m_server.get(), &HttpsResponder::connectionClosed, this, [this] { send({{"type", "disconnected"}}); });
    }

    void send(const QJsonObject &message) { m_control->write(https_host::line(message)); }

    QTcpSocket *m_control;
    std::unique_ptr<LocalHttpsServer> m_server;
};

}  // namespace

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    QTcpServer control;
    if (!control.listen(QHostAddress::LocalHost, 0)) {
        std::fprintf(stderr, "https_host: cannot listen on 127.0.0.1: %s\n", qPrintable(control.errorString()));
        return 1;
    }
    QObject::connect(&control, &QTcpServer::newConnection, &control, [&control] {
        while (QTcpSocket *socket = control.nextPendingConnection())
            new Session(socket);
    });
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, &application, [&application] {
        char byte = 0;
        if (::read(STDIN_FILENO, &byte, 1) <= 0)
            application.quit();
    });
    std::printf("%u\n", unsigned(control.serverPort()));
    std::fflush(stdout);
    return application.exec();
}
