#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// The text of one console entry: valid UTF-8, held as a range of a byte buffer so
// that an entry can share the buffer of the chunk it came from instead of copying it.
struct ConsoleText {
    QByteArray buffer;
    qsizetype begin = 0;
    qsizetype size = 0;

    QByteArrayView bytes() const { return QByteArrayView(buffer).sliced(begin, size); }
    QString toString() const { return QString::fromUtf8(bytes()); }
};
