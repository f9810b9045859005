#pragma once

#include <QByteArray>
#include <QObject>

// The home screen's channel of child-process output. Each chunk written is
// delivered as its own event on the event loop, after `write` has returned,
// in the order written. Chunks still queued when the channel is deleted are
// dropped.
class ConsoleChannel final : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    void write(const QByteArray &chunk);

signals:
    void chunkArrived(const QByteArray &chunk);
};
