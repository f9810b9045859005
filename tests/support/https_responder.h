#pragma once

#include "support/http_exchange.h"

#include <QObject>

// What answers the tests' HTTPS requests on 127.0.0.1: a server in the test
// process itself, or one that a helper program runs for it.
class HttpsResponder : public QObject {
    Q_OBJECT

public:
    virtual void serve(const QByteArray &path, const HttpResponse &response) = 0;
    // The port it listens on; 0 when it could not listen.
    virtual quint16 port() const = 0;
    // Returns once every request received so far has been reported.
    virtual void catchUp() {}

signals:
    void requestReceived(const HttpRequest &request);
    void connectionClosed();
};
