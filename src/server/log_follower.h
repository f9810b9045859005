#pragma once

#include "platform/file_identity.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <optional>

class QTimer;

// Where a file stood at some moment: its length, which file it was and its
// last bytes, so that a file replaced, or emptied and written anew, since then
// is known to be another text.
struct FilePosition {
    qint64 offset = 0;
    std::optional<FileIdentity> file;
    // The bytes just before `offset`, a few dozen at most.
    QByteArray tail;

    static FilePosition of(const QString &path);
};

// Follows a log file that another process writes: reads what is added to it
// from a given position on and hands it over in whole lines. A file that is
// truncated or replaced (rotated), or emptied and written anew between two
// looks, is followed on from its start. The file is
// opened only for each read, so the writer may rename or delete it at will.
class LogFollower final : public QObject {
    Q_OBJECT

public:
    LogFollower(QString path, FilePosition from, QObject *parent = nullptr);

    void start();
    // Reads what has been added by now, without waiting for the next look.
    void readNow() { readMore(); }

signals:
    // One or more lines, each ended by its line break.
    void linesArrived(const QByteArray &lines);

private:
    void readMore();

    QString m_path;
    FilePosition m_position;
    QByteArray m_partialLine;
    QTimer *m_poll;
};
