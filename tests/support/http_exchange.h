#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>

#include <chrono>
#include <utility>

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
    QByteArray body = {};  // as long as its Content-Length says
};
