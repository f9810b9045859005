#pragma once

#include "support/http_exchange.h"
#include "support/test_certificates.h"

#include <QJsonObject>

// The messages between a test program and the https_host helper that serves
// its HTTPS responses: one JSON object a line, on a plain TCP connection to
// 127.0.0.1, each with a "type".
//
//   test program                          helper
//   open {identity}                  ->   opened {port}   (an HTTPS server of its own)
//   serve {path, response}           ->   served
//   sync                             ->   synced          (every event before it has been sent)
//   close                            ->   closed          (the HTTPS server no longer listens)
//                                    <-   request {request}, disconnected   (events, any time)
namespace https_host {

QByteArray line(const QJsonObject &message);

QJsonObject fromIdentity(const ServerIdentity &identity);
ServerIdentity toIdentity(const QJsonObject &json);
QJsonObject fromResponse(const HttpResponse &response);
HttpResponse toResponse(const QJsonObject &json);
QJsonObject fromRequest(const HttpRequest &request);
HttpRequest toRequest(const QJsonObject &json);

}  // namespace https_host
