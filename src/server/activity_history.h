#pragma once

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>

#include <string>

// What happened to each server: every start, ready, crash, stop (and later
// restart, update and backup) with its time and reason, newest first. Kept in
// a file across runs of the application, bounded per server.
class ActivityHistory final : public QObject {
    Q_OBJECT

public:
    struct Event {
        QDateTime time;
        // "Started", "Ready", "Crashed", ...
        QString what;
        QString reason;

        bool operator==(const Event &) const = default;
    };

    // The newest events each server keeps; older ones are dropped.
    static constexpr qsizetype kKeptPerServer = 200;
    // The longest reason and kind of event kept, in characters; a longer one
    // is cut, its end marked. A reason may carry a program's output, which
    // has no bound of its own.
    static constexpr qsizetype kMaxReasonLength = 4096;
    static constexpr qsizetype kMaxWhatLength = 100;

    // Reads the history kept in `filePath` and keeps it there; an empty path
    // keeps it in memory only. A file that cannot be read is set aside beside
    // it (`<file>.unreadable`) and a new history starts; one that cannot be
    // set aside, or opened, is left as it is and the history is kept in memory.
    explicit ActivityHistory(QString filePath = {}, QObject *parent = nullptr);

    // `time` is when it happened, as the clock of the one who records it says.
    void record(const std::string &installDir, const QString &what, const QString &reason, const QDateTime &time);
    // The server's events, newest first.
    QList<Event> of(const std::string &installDir) const;
    // Why the last write of the file failed, while it fails.
    const QString &writeFailure() const { return m_writeFailure; }
    // Where a file that could not be read was set aside; empty when none was.
    const QString &setAsideFile() const { return m_setAsideFile; }

signals:
    void recorded(const QString &installDirKey);

private:
    void read();
    void setAside();
    void keepOff(const QString &why);
    QByteArray serialized() const;
    // Drops the oldest events of all servers until about `bytes` fewer are written.
    void dropOldest(qint64 bytes);
    void write();

    QString m_filePath;
    // By install directory key; the directory as last written beside it.
    QHash<QString, QList<Event>> m_events;
    QHash<QString, QString> m_directories;
    QString m_writeFailure;
    QString m_setAsideFile;
};
