#include "server/world_backup.h"

#include "platform/background_work.h"
#include "platform/file_writing.h"
#include "platform/native_path.h"
#include "platform/regular_file.h"
#include "server/backup_folder.h"
#include "server/world_files.h"
#include "server/world_location.h"

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#include <quazip/quazipnewinfo.h>

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <functional>
#include <vector>

namespace {

// Read and compressed a piece at a time: the memory a backup takes does not
// grow with the world.
constexpr qint64 kChunkBytes = qint64(1) << 20;
constexpr qint64 kProgressEveryMs = 100;
// Deflate's fastest level: a world of gigabytes is saved often, and its
// backups are read rarely; the slower levels shrink it little more.
constexpr int kCompressionLevel = 1;

using Progress = std::function<void(qint64 done, qint64 total)>;

// A fresh archive path in `folder` for `now`: a second backup within the same
// second gets a number rather than replacing the first.
QString freshArchivePath(const QString &folder, const QDateTime &now)
{
    BackupStamp stamp{now.date().year(), now.date().month(),  now.date().day(),
                      now.time().hour(), now.time().minute(), now.time().second()};
    for (;; ++stamp.sequence) {
        const QString path = folder + QLatin1Char('/') + QString::fromStdString(backupArchiveName(stamp));
        if (!QFileInfo::exists(path) && !QFileInfo::exists(path + QStringLiteral(".partial")))
            return path;
    }
}

// The archive being written: removed unless it took its own name.
class PartialArchive final {
public:
    explicit PartialArchive(const QString &finalPath)
        : m_finalPath(finalPath), m_file(finalPath + QStringLiteral(".partial"))
    {
    }
    ~PartialArchive()
    {
        if (!m_placed) {
            m_file.close();
            m_file.remove();
        }
    }
    PartialArchive(const PartialArchive &) = delete;
    PartialArchive &operator=(const PartialArchive &) = delete;

    QFile &file() { return m_file; }
    std::optional<QString> place()
    {
        m_file.close();
        if (!m_file.rename(m_finalPath))
            return fileFailureReason(m_file);
        m_placed = true;
        return std::nullopt;
    }

private:
    QString m_finalPath;
    QFile m_file;
    bool m_placed = false;
};

class ArchiveWriter final {
public:
    ArchiveWriter(const std::atomic<bool> &cancelled, Progress progress, qint64 total)
        : m_cancelled(cancelled), m_progress(std::move(progress)), m_total(total)
    {
        m_sinceProgress.start();
    }

    // Writes every file of the world into `archive`; nothing on success, else why not.
    std::optional<QString> write(const std::vector<WorldFile> &files, QFile &archive)
    {
        QuaZip zip(&archive);
        // A single .ark passes 4 GB on the large maps.
        zip.setZip64Enabled(true);
        if (!zip.open(QuaZip::mdCreate))
            return WorldBackup::tr("Cannot write %1: %2").arg(archive.fileName(), fileFailureReason(archive, errno));
        std::vector<char> buffer(static_cast<std::size_t>(kChunkBytes));
        for (const WorldFile &file : files) {
            if (std::optional<QString> failure = addFile(zip, archive, file, buffer))
                return failure;
        }
        errno = 0;
        zip.close();
        if (zip.getZipError() != ZIP_OK)
            return WorldBackup::tr("Cannot write %1: %2").arg(archive.fileName(), fileFailureReason(archive, errno));
        m_progress(m_done, m_total);
        return std::nullopt;
    }

private:
    std::optional<QString> addFile(QuaZip &zip, QFile &archive, const WorldFile &file, std::vector<char> &buffer)
    {
        QFile source(file.path);
        if (const Result<Done> opened = openRegularFile(source); !opened)
            return WorldBackup::tr("Cannot read %1: %2").arg(file.path, opened.failure().reason);
        QuaZipFile entry(&zip);
        errno = 0;
        if (!entry.open(QIODevice::WriteOnly, QuaZipNewInfo(file.name, file.path), nullptr, 0, Z_DEFLATED,
                        kCompressionLevel))
            return WorldBackup::tr("Cannot write %1: %2").arg(archive.fileName(), fileFailureReason(archive, errno));
        for (;;) {
            if (m_cancelled)
                return WorldBackup::tr("The backup was cancelled.");
            errno = 0;
            const qint64 read = source.read(buffer.data(), kChunkBytes);
            if (read < 0)
                return WorldBackup::tr("Cannot read %1: %2").arg(file.path, fileFailureReason(source, errno));
            if (read == 0)
                break;
            errno = 0;
            if (entry.write(buffer.data(), read) != read)
                return WorldBackup::tr("Cannot write %1: %2")
                    .arg(archive.fileName(), fileFailureReason(archive, errno));
            m_done += read;
            if (m_sinceProgress.elapsed() >= kProgressEveryMs) {
                m_sinceProgress.restart();
                m_progress(m_done, m_total);
            }
        }
        errno = 0;
        entry.close();
        if (entry.getZipError() != ZIP_OK)
            return WorldBackup::tr("Cannot write %1: %2").arg(archive.fileName(), fileFailureReason(archive, errno));
        return std::nullopt;
    }

    const std::atomic<bool> &m_cancelled;
    Progress m_progress;
    qint64 m_total;
    qint64 m_done = 0;
    QElapsedTimer m_sinceProgress;
};

struct BackupTask {
    QString savedArks;
    QString backupsFolder;
    BackupLimits limits;
    BackupKind kind = BackupKind::Regular;
    QDateTime now;
};

Result<WorldBackup::Archive> backUp(const BackupTask &task, const std::atomic<bool> &cancelled,
                                    const Progress &progress)
{
    const QString &savedArks = task.savedArks;
    const QString &backupsFolder = task.backupsFolder;
    if (cancelled)
        return Failure{WorldBackup::tr("The backup was cancelled.")};
    if (!QFileInfo(savedArks).isDir())
        return Failure{WorldBackup::tr("There is no world to back up: %1 is missing.").arg(savedArks)};
    const Result<WorldFiles> walked = worldFilesIn(savedArks);
    if (!walked)
        return Failure{WorldBackup::tr("The world cannot be backed up whole: %1").arg(walked.failure().reason)};
    const WorldFiles &world = walked.value();
    const std::vector<WorldFile> &files = world.files;
    if (files.empty())
        return Failure{WorldBackup::tr("There is no world to back up: %1 is empty.").arg(savedArks)};
    qint64 total = 0;
    for (const WorldFile &file : files)
        total += file.size;
    if (!QDir().mkpath(backupsFolder))
        return Failure{WorldBackup::tr("Cannot create the backup folder %1.").arg(backupsFolder)};

    PartialArchive archive(freshArchivePath(backupsFolder, task.now));
    errno = 0;
    // Unbuffered, so that a full disk shows at the write that meets it.
    if (!archive.file().open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered))
        return Failure{WorldBackup::tr("Cannot create %1: %2")
                           .arg(archive.file().fileName(), fileFailureReason(archive.file(), errno))};
    ArchiveWriter writer(cancelled, progress, total);
    if (const std::optional<QString> failure = writer.write(files, archive.file()))
        return Failure{*failure};
    const QString written = archive.file().fileName().chopped(int(sizeof(".partial")) - 1);
    if (const std::optional<QString> failure = archive.place())
        return Failure{WorldBackup::tr("Cannot name the backup %1: %2").arg(written, *failure)};
    QStringList notes;
    if (!world.leftOut.isEmpty())
        notes.append(
            WorldBackup::tr("Left out, as not the world's data: %1.").arg(world.leftOut.join(QStringLiteral(", "))));
    if (const Result<Done> kept = recordAndTrim(backupsFolder, QFileInfo(written).fileName(), task.kind, task.limits);
        !kept)
        notes.append(kept.failure().reason);
    return WorldBackup::Archive{written, notes};
}

}  // namespace

bool holdsWorld(const QString &savedArks)
{
    // Through the links, as a backup reads it: a world whose maps are all on another disk is a world.
    return QDirIterator(savedArks, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories | QDirIterator::FollowSymlinks)
        .hasNext();
}

WorldBackup::WorldBackup(std::string installDir, BackupLimits limits, QObject *parent)
    : WorldBackup(std::move(installDir), limits, BackupKind::Regular, systemClock(), parent)
{
}

WorldBackup::WorldBackup(std::string installDir, BackupLimits limits, BackupKind kind, const Clock &clock,
                         QObject *parent)
    : QObject(parent), m_installDir(std::move(installDir)), m_limits(limits), m_kind(kind), m_clock(clock),
      m_cancelled(std::make_shared<std::atomic<bool>>(false))
{
}

WorldBackup::~WorldBackup()
{
    // The copy stops within a chunk and removes its partial archive; waiting
    // for that keeps a half-written archive from outliving its owner.
    // Once it has finished, its result has been taken from the future, which
    // then no longer says that it is finished.
    m_cancelled->store(true);
    if (!m_finished)
        m_work.waitForFinished();
}

void WorldBackup::start()
{
    if (m_started)
        return;
    m_started = true;
    const BackupTask task{nativePath(savedArksPath(m_installDir)), nativePath(worldBackupsPath(m_installDir)), m_limits,
                          m_kind, m_clock.nowAsDateTime()};
    // Reported from the worker thread; the destructor waits for the worker,
    // so a report queued to this object never outlives it.
    const Progress progress = [this](qint64 done, qint64 total) {
        QMetaObject::invokeMethod(
            this, [this, done, total] { emit this->progress(done, total); }, Qt::QueuedConnection);
    };
    m_work = runInBackground(
        this, [task, cancelled = m_cancelled, progress] { return backUp(task, *cancelled, progress); },
        [this](const Result<Archive> &archive) { finish(archive); });
}

void WorldBackup::finish(const Result<Archive> &archive)
{
    if (m_finished)
        return;
    m_finished = true;
    if (!archive)
        return emit finished(archive.failure());
    m_notes = archive.value().notes;
    emit finished(archive.value().path);
}
