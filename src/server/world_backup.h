#pragma once

#include "platform/failure.h"
#include "server/backup_record.h"
#include "server/backup_retention.h"
#include "platform/clock.h"

#include <QFuture>
#include <QObject>
#include <QString>
#include <QStringList>

#include <atomic>
#include <memory>
#include <string>

// Copies a server's world (SavedArks) into a ZIP archive named for the time
// it was made, in the backups folder beside it, records it there as the
// application's, then deletes those of the application's recorded archives
// that `limits` do not keep (never the one it wrote). The copy streams in bounded
// chunks off the UI thread, so a world of many gigabytes takes little memory
// and never stalls the window. The archive is written under a temporary name
// and renamed only when whole: an archive by its own name is always complete.
// Deleting the object cancels the copy and removes what it had written.
class WorldBackup final : public QObject {
    Q_OBJECT

public:
    struct Archive {
        // Its native path.
        QString path;
        // What was left out of it, and why no old archive was deleted if none was, in words.
        QStringList notes;
    };

    WorldBackup(std::string installDir, BackupLimits limits, QObject *parent = nullptr);
    // `kind` is recorded with the archive; `clock` gives the time its name says.
    WorldBackup(std::string installDir, BackupLimits limits, BackupKind kind, const Clock &clock,
                QObject *parent = nullptr);
    ~WorldBackup() override;

    void start();
    bool isFinished() const { return m_finished; }
    // Once finished: what the world holds that is not its data and was left
    // out (a link to a file outside it, a pipe), and why no old archive was
    // deleted when the record of them could not be kept.
    const QStringList &notes() const { return m_notes; }

signals:
    // A few times a second while it copies.
    void progress(qint64 bytesDone, qint64 bytesTotal);
    // Emitted once: the archive's native path, or why there is none.
    void finished(const Result<QString> &archivePath);

private:
    void finish(const Result<Archive> &archive);

    std::string m_installDir;
    BackupLimits m_limits;
    BackupKind m_kind;
    const Clock &m_clock;
    QStringList m_notes;
    std::shared_ptr<std::atomic<bool>> m_cancelled;
    QFuture<Result<Archive>> m_work;
    bool m_started = false;
    bool m_finished = false;
};

// Whether the world folder at `savedArks` (a native path) holds any file.
bool holdsWorld(const QString &savedArks);
