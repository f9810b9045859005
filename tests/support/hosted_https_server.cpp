#include "support/hosted_https_server.h"

#include "support/https_host_protocol.h"

#include <QDeadlineTimer>
#include <QJsonDocument>

#include <gtest/gtest.h>

namespace {

constexpr int answerTimeoutMs = 10000;

}  // namespace

HostedHttpsServer::HostedHttpsServer(const QString &hostAddress, const ServerIdentity &identity)
{
    connect(&m_control, &QTcpSocket::readyRead, this, &HostedHttpsServer::onReadable);
    const qsizetype colon = hostAddress.lastIndexOf(QLatin1Char(':'));
    m_control.connectToHost(hostAddress.left(colon), hostAddress.mid(colon + 1).toUShort());
    if (!m_control.waitForConnected(answerTimeoutMs)) {
        ADD_FAILURE() << "cannot reach the HTTPS host at " << hostAddress.toStdString() << ": "
                      << m_control.errorString().toStdString();
        return;
    }
    const QJsonObject opened = ask({{"type", "open"}, {"identity", https_host::fromIdentity(identity)}}, "opened");
    m_port = quint16(opened["port"].toInt());
}

HostedHttpsServer::~HostedHttpsServer()
{
    // A test may count on the port being closed once its server is gone.
    if (m_control.state() == QAbstractSocket::ConnectedState)
        ask({{"type", "close"}}, "closed");
}

void HostedHttpsServer::serve(const QByteArray &path, const HttpResponse &response)
{
    ask({{"type", "serve"}, {"path", QString::fromLatin1(path)}, {"response", https_host::fromResponse(response)}},
        "served");
}

void HostedHttpsServer::catchUp() { ask({{"type", "sync"}}, "synced"); }

QJsonObject HostedHttpsServer::ask(const QJsonObject &message, const QString &answer)
{
    m_control.write(https_host::line(message));
    const QDeadlineTimer deadline(answerTimeoutMs);
    while (true) {
        for (qsizetype i = 0; i < m_answers.size(); ++i) {
            if (m_answers[i]["type"].toString() == answer)
                return m_answers.takeAt(i);
        }
        // Reading here also reports the events that come before the answer.
        if (!m_control.waitForReadyRead(int(deadline.remainingTime()))) {
            ADD_FAILURE() << "the HTTPS host did not answer \"" << answer.toStdString() << "\" within "
                          << answerTimeoutMs / 1000 << " s: " << m_control.errorString().toStdString();
            return {};
        }
    }
}

void HostedHttpsServer::onReadable()
{
    while (m_control.canReadLine()) {
        const QJsonObject message = QJsonDocument::fromJson(m_control.readLine()).object();
        const QString type = message["type"].toString();
        if (type == QLatin1String("request"))
            emit requestReceived(https_host::toRequest(message["request"].toObject()));
        else if (type == QLatin1String("disconnected"))
            emit connectionClosed();
        else
            m_answers.append(message);
    }
}
