/*
 * Plays a UPnP gateway over a small hand-written HTTP server, so port mapping code can be tested
 * without a real router. Each connection collects bytes until a whole request is in, gets one
 * reply and is closed. Requests are routed by their first line, either to the fixed root
 * description or to the SOAP actions, which read and change the mapping table. That table is
 * shared with addMapping, so a test can plant entries that the SOAP calls then find.
 */
#include "support/fake_router.h"

#include <QHostAddress>
#include <QRegularExpression>
#include <QTcpSocket>

namespace {

constexpr char kService[] = "urn:schemas-upnp-org:service:WANIPConnection:1";

// The controlURL has to stay the path that answer() accepts for POST, and the serviceType has to
// equal kService, which the responses name as their namespace.
const QByteArray kRootDescription =
    "<?xml version=\"1.0\"?>\n"
    "<root xmlns=\"urn:schemas-upnp-org:device-1-0\"><specVersion><major>1</major><minor>0</minor></specVersion>"
    "<device><deviceType>urn:schemas-upnp-org:device:InternetGatewayDevice:1</deviceType>"
    "<friendlyName>Fake router</friendlyName><deviceList><device>"
    "<deviceType>urn:schemas-upnp-org:device:WANDevice:1</deviceType><deviceList><device>"
    "<deviceType>urn:schemas-upnp-org:device:WANConnectionDevice:1</deviceType><serviceList><service>"
    "<serviceType>urn:schemas-upnp-org:service:WANIPConnection:1</serviceType>"
    "<serviceId>urn:upnp-org:serviceId:WANIPConn1</serviceId><controlURL>/ctl/IPConn</controlURL>"
    "<eventSubURL>/evt/IPConn</eventSubURL><SCPDURL>/WANIPCn.xml</SCPDURL>"
    "</service></serviceList></device></deviceList></device></deviceList></device></root>\n";

QByteArray envelope(const QByteArray &body)
{
    return "<?xml version=\"1.0\"?>\n<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\" "
           "s:encodingStyle=\"http://schemas.xmlsoap.org/soap/encoding/\"><s:Body>" +
           body + "</s:Body></s:Envelope>\n";
}

QByteArray response(const QByteArray &action, const QByteArray &values = {})
{
    return envelope("<u:" + action + "Response xmlns:u=\"" + kService + "\">" + values + "</u:" + action + "Response>");
}

// The literal <s:Fault> tag is also what answer() searches for when it picks the HTTP status, so
// the two must change together.
QByteArray upnpError(int code, const QByteArray &description)
{
    return envelope("<s:Fault><faultcode>s:Client</faultcode><faultstring>UPnPError</faultstring><detail>"
                    "<UPnPError xmlns=\"urn:schemas-upnp-org:control-1-0\"><errorCode>" +
                    QByteArray::number(code) + "</errorCode><errorDescription>" + description +
                    "</errorDescription></UPnPError></detail></s:Fault>");
}

// Takes the text of the first element written exactly as <name>, without prefix or attributes; a
// missing one gives an empty result.
QByteArray argument(const QByteArray &body, const char *name)
{
    const QRegularExpression element(QStringLiteral("<%1>([^<]*)</%1>").arg(QLatin1String(name)));
    return element.match(QString::fromUtf8(body)).captured(1).toUtf8();
}

QByteArray http(const QByteArray &status, const QByteArray &body)
{
    return "HTTP/1.1 " + status +
           "\r\nContent-Type: text/xml; charset=\"utf-8\"\r\nContent-Length: " + QByteArray::number(body.size()) +
           "\r\nConnection: close\r\n\r\n" + body;
}

}  // namespace

FakeRouter::FakeRouter(QString externalAddress, QObject *parent)
    : QObject(parent), m_externalAddress(std::move(externalAddress))
{
    // Port 0 lets the system pick a free port, which rootDescriptionUrl then reads back from the
    // server.
    m_server.listen(QHostAddress::LocalHost, 0);
    connect(&m_server, &QTcpServer::newConnection, this, &FakeRouter::serve);
}

QString FakeRouter::rootDescriptionUrl() const
{
    return QStringLiteral("http://127.0.0.1:%1/rootDesc.xml").arg(m_server.serverPort());
}

// Builds the same "port/protocol" key as soapAnswer, and replaces an existing entry without the
// conflict check that AddPortMapping makes.
void FakeRouter::addMapping(quint16 port, const Mapping &mapping)
{
    m_mappings.insert(QStringLiteral("%1/UDP").arg(port), mapping);
}

void FakeRouter::serve()
{
    while (QTcpSocket *socket = m_server.nextPendingConnection()) {
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        auto *request = new QByteArray;
        // The buffer must outlast single readyRead calls, as a request may arrive in pieces, so it
        // is tied to the socket's lifetime.
        connect(socket, &QObject::destroyed, this, [request] { delete request; });
        connect(socket, &QTcpSocket::readyRead, this, [this, socket, request] {
            request->append(socket->readAll());
            const qsizetype headerEnd = request->indexOf("\r\n\r\n");
            if (headerEnd < 0)
                return;
            const QRegularExpression length(QStringLiteral("content-length:\\s*(\\d+)"),
                                            QRegularExpression::CaseInsensitiveOption);
            // Without a Content-Length, as in a plain GET, the capture is empty and converts to 0,
            // so the request is complete once its headers are.
            const qsizetype bodyLength =
                length.match(QString::fromLatin1(request->left(headerEnd))).captured(1).toLongLong();
            // The 4 is the blank line's "\r\n\r\n". With headerEnd at 120 and a body of 300 bytes,
            // nothing is answered before 424 bytes are in.
            if (request->size() < headerEnd + 4 + bodyLength)
                return;
            socket->write(answer(*request));
            request->clear();
            // Closes only after the pending reply has been written, in keeping with the
            // Connection: close header.
            socket->disconnectFromHost();
        });
    }
}

QByteArray FakeRouter::answer(const QByteArray &request)
{
    // The space after the path makes the match exact, so a longer path starting the same way is
    // not taken for it.
    if (request.startsWith("GET /rootDesc.xml "))
        return http("200 OK", kRootDescription);
    if (!request.startsWith("POST /ctl/IPConn "))
        return http("404 Not Found", {});
    // Captures the name after the '#': a header ending in "WANIPConnection:1#AddPortMapping" gives
    // AddPortMapping.
    const QRegularExpression soapAction(QStringLiteral("soapaction:\\s*\"?[^#\"]*#([A-Za-z]+)"),
                                        QRegularExpression::CaseInsensitiveOption);
    const QByteArray action = soapAction.match(QString::fromLatin1(request)).captured(1).toLatin1();
    // Recorded before the action is carried out, so refused and unknown ones are listed too.
    m_actions.append(QString::fromLatin1(action));
    const QByteArray body = request.mid(request.indexOf("\r\n\r\n") + 4);
    const QByteArray answered = soapAnswer(action, body);
    return http(answered.contains("<s:Fault>") ? "500 Internal Server Error" : "200 OK", answered);
}

QByteArray FakeRouter::soapAnswer(const QByteArray &action, const QByteArray &body)
{
    // GetExternalIPAddress carries neither argument, but it returns before the key is used.
    const QString key = QStringLiteral("%1/%2").arg(QString::fromUtf8(argument(body, "NewExternalPort")),
                                                    QString::fromUtf8(argument(body, "NewProtocol")));
    if (action == "GetExternalIPAddress")
        return response(action, "<NewExternalIPAddress>" + m_externalAddress.toUtf8() + "</NewExternalIPAddress>");
    if (action == "GetSpecificPortMappingEntry") {
        // Checked first because operator[] on a non-const QMap would insert an empty mapping for
        // an unknown key.
        if (!m_mappings.contains(key))
            return upnpError(714, "NoSuchEntryInArray");
        const Mapping &mapping = m_mappings[key];
        // Enabled and the lease duration are constants, as Mapping holds neither; a lease of 0
        // means one without expiry.
        return response(action, "<NewInternalPort>" + QByteArray::number(mapping.clientPort) +
                                    "</NewInternalPort><NewInternalClient>" + mapping.client.toUtf8() +
                                    "</NewInternalClient><NewEnabled>1</NewEnabled><NewPortMappingDescription>" +
                                    mapping.description.toUtf8() +
                                    "</NewPortMappingDescription><NewLeaseDuration>0</NewLeaseDuration>");
    }
    if (action == "AddPortMapping") {
        const QString client = QString::fromUtf8(argument(body, "NewInternalClient"));
        // Only a different client conflicts. The client that already holds 7777/UDP may add it
        // again, which overwrites its port and description.
        if (m_mappings.contains(key) && m_mappings[key].client != client)
            return upnpError(718, "ConflictInMappingEntry");
        m_mappings.insert(key, {client, static_cast<quint16>(argument(body, "NewInternalPort").toUInt()),
                                QString::fromUtf8(argument(body, "NewPortMappingDescription"))});
        return response(action);
    }
    if (action == "DeletePortMapping") {
        // QMap::remove returns how many entries went, so 0 means there was no such mapping.
        if (m_mappings.remove(key) == 0)
            return upnpError(714, "NoSuchEntryInArray");
        return response(action);
    }
    // Reached for an empty action as well, when the request had no usable SOAPAction header.
    return upnpError(401, "Invalid Action");
}
