#pragma once

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>

#include <string>

// What happened to each server: every start, ready, crash, stop (and later
// restart, update and backup) with its time and reason, newest first. Kept in
// a file per server across runs of the application, bounded.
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

    // Reads the history named by `filePath` and keeps it there: one file per
    // server in the folder of that name without its suffix
    // (`activity-history/<hash of the install directory>.json`), so that an
    // event rewrites only its server's bounded file. A single file at
    // `filePath` itself, as earlier versions kept every server, is carried
    // over into that folder and then renamed `<file>.carried-over`. An empty
    // path keeps the history in memory only. A file that cannot be read is set
    // aside beside it (`<file>.unreadable`) and its server's history starts
    // anew; one that cannot be set aside, or opened, is left as it is and its
    // history (all of it, for the single file) is kept in memory.
    explicit ActivityHistory(QString filePath = {}, QObject *parent = nullptr);

    // `time` is when it happened, as the clock of the one who records it says.
    void record(const std::string &installDir, const QString &what, const QString &reason, const QDateTime &time);
    // The server's events, newest first.
    QList<Event> of(const std::string &installDir) const;
    // Why the last event recorded is not kept on disk, while that is so.
    const QString &writeFailure() const { return m_writeFailure; }
    // Where the last file that could not be read was set aside; empty when none was.
    const QString &setAsideFile() const { return m_setAsideFile; }

signals:
    void recorded(const QString &installDirKey);

private:
    struct Server {
        // As last recorded; its file holds it, so that its key is made again
        // from it as the system names the folder then.
        QString directory;
        QList<Event> events;
        // Its file in the folder.
        QString fileName;
    };

    void readServers();
    void carryOverSingleFile();
    void keepAllOff(const QString &why);
    // Whether the server's file now holds what it has.
    bool write(const Server &server);

    // Where each server's file is kept; empty while the history is kept in memory only.
    QString m_folder;
    QString m_singleFile;
    // By install directory key.
    QHash<QString, Server> m_servers;
    // Files of the folder that are never written over, and why: they could
    // not be opened, or neither read nor set aside.
    QHash<QString, QString> m_keptOffFiles;
    QString m_writeFailure;
    QString m_setAsideFile;
};
