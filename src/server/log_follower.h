#pragma once

#include "platform/file_identity.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <chrono>
#include <optional>

class QFileSystemWatcher;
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
//
// It looks when the system says that the file or its folder changed, so a
// quiet log costs nothing; a file that appears, is replaced or is created
// again is noticed through its folder.
class LogFollower final : public QObject {
    Q_OBJECT

public:
    // Some file systems (network shares, some mounts) never say that a file
    // changed: the file is also read this often whatever the system says.
    static constexpr std::chrono::seconds kSafetyReadInterval{5};

    LogFollower(QString path, FilePosition from, QObject *parent = nullptr,
                std::chrono::milliseconds safetyReadInterval = kSafetyReadInterval);

    void start();
    // Reads what has been added by now, without waiting for the next look.
    void readNow() { readMore(); }

signals:
    // One or more lines, each ended by its line break.
    void linesArrived(const QByteArray &lines);

private:
    void readMore();
    void watchFolder();
    void watchFile(const std::optional<FileIdentity> &file);

    QString m_path;
    QString m_folder;
    // The log's folder, or the nearest one above it that exists.
    QString m_watchedFolder;
    FilePosition m_position;
    QByteArray m_partialLine;
    QFileSystemWatcher *m_watcher;
    // The file whose changes the watcher reports.
    std::optional<FileIdentity> m_watchedFile;
    QTimer *m_safetyRead;
};
