#include "support/https_host_protocol.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace https_host {

namespace {

QString base64(const QByteArray &bytes) { return QString::fromLatin1(bytes.toBase64()); }
QByteArray fromBase64(const QJsonValue &value) { return QByteArray::fromBase64(value.toString().toLatin1()); }

}  // namespace

QByteArray line(const QJsonObject &message) { return QJsonDocument(message).toJson(QJsonDocument::Compact) + '\n'; }

QJsonObject fromIdentity(const ServerIdentity &identity)
{
    return {{"certificate", base64(identity.certificate.toPem())}, {"key", base64(identity.key.toPem())}};
}

ServerIdentity toIdentity(const QJsonObject &json)
{
    return {QSslCertificate(fromBase64(json["certificate"])), QSslKey(fromBase64(json["key"]), QSsl::Ec)};
}

QJsonObject fromResponse(const HttpResponse &response)
{
    QJsonArray headers;
    for (const auto &[name, value] : response.headers)
        headers.append(QJsonArray{base64(name), base64(value)});
    return {{"status", response.status},
            {"body", base64(response.body)},
            {"location", base64(response.location)},
            {"stall", response.stall},
            {"pieceSize", double(response.pieceSize)},
            {"pieceInterval", double(response.pieceInterval.count())},
            {"declaredLength", double(response.declaredLength)},
            {"withoutLength", response.withoutLength},
            {"headers", headers}};
}

HttpResponse toResponse(const QJsonObject &json)
{
    HttpResponse response{json["status"].toInt(), fromBase64(json["body"]), fromBase64(json["location"]),
                          json["stall"].toBool()};
    response.pieceSize = qsizetype(json["pieceSize"].toDouble());
    response.pieceInterval = std::chrono::milliseconds(qint64(json["pieceInterval"].toDouble()));
    response.declaredLength = qint64(json["declaredLength"].toDouble());
    response.withoutLength = json["withoutLength"].toBool();
    for (const QJsonValue header : json["headers"].toArray())
        response.headers.append({fromBase64(header[0]), fromBase64(header[1])});
    return response;
}

QJsonObject fromRequest(const HttpRequest &request)
{
    QJsonObject headers;
    for (auto it = request.headers.begin(); it != request.headers.end(); ++it)
        headers.insert(QString::fromLatin1(it.key()), base64(it.value()));
    return {{"method", base64(request.method)},
            {"path", base64(request.path)},
            {"headers", headers},
            {"body", base64(request.body)}};
}

HttpRequest toRequest(const QJsonObject &json)
{
    HttpRequest request{fromBase64(json["method"]), fromBase64(json["path"]), {}};
    const QJsonObject headers = json["headers"].toObject();
    for (auto it = headers.begin(); it != headers.end(); ++it)
        request.headers.insert(it.key().toLatin1(), fromBase64(it.value()));
    request.body = fromBase64(json["body"]);
    return request;
}

}  // namespace https_host
