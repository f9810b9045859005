#include "server/world_restore.h"

#include "platform/background_work.h"
#include "platform/byte_size.h"
#include "platform/native_path.h"
#include "platform/unzip.h"
#include "server/process_registry.h"
#include "server/server_owner.h"
#include "server/world_backup.h"
#include "server/world_files.h"
#include "server/world_location.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <limits>

namespace {

struct Unpacked {
    bool ok = false;
    QString failure;
    QStringList skipped;
};

// No bound but the disk's: the archive is the application's own, and a world
// compresses far better than programs do.
UnzipLimits worldUnzipLimits()
{
    UnzipLimits limits;
    limits.maxTotalSize = std::numeric_limits<qint64>::max() / 2;
    limits.maxRatio = std::numeric_limits<qint64>::max();
    return limits;
}

Unpacked failed(const QString &reason) { return {false, reason, {}}; }

// A link, here or anywhere below, is removed as the link alone: what it leads
// to may be a world, or a map kept on another disk. Written out rather than
// QDir::removeRecursively(), which follows the link it is called on and, on
// Windows, junctions below it.
bool removeFolder(const QString &path)
{
    const QFileInfo folder(path);
    if (isLink(folder))
        return QFile::remove(path) || QDir().rmdir(path);
    if (!folder.exists())
        return true;
    if (!folder.isDir())
        return QFile::remove(path);
    bool removed = true;
    for (const QFileInfo &entry :
         QDir(path).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
        removed = removeFolder(entry.filePath()) && removed;
    return QDir().rmdir(path) && removed;
}

// Unpacks `archive` beside the world and swaps it in; the world stays as it
// was unless the unpacked one is whole. A SavedArks that is a link (a world
// kept on another disk) stays one: the swap happens beside the folder it
// leads to, on that disk.
Unpacked unpackAndSwap(const QString &archive, const QString &savedArksPath)
{
    const QFileInfo world(savedArksPath);
    const QString savedArks = isLink(world) ? world.canonicalFilePath() : savedArksPath;
    if (savedArks.isEmpty())
        return failed(
            WorldRestore::tr("%1 is a link to %2, which is missing.").arg(savedArksPath, world.symLinkTarget()));
    const QString staging = savedArks + QStringLiteral(".restoring");
    const QString aside = savedArks + QStringLiteral(".replaced");
    // Left by a restore that was cut short (the application ended): not a world.
    if (!removeFolder(staging) || !removeFolder(aside))
        return failed(WorldRestore::tr("Cannot remove what an earlier restore left in %1.")
                          .arg(QFileInfo(savedArks).absolutePath()));
    if (!QDir().mkpath(staging))
        return failed(WorldRestore::tr("Cannot create the folder %1.").arg(staging));
    const UnzipResult result = unzip(archive, staging, {}, worldUnzipLimits());
    if (!result) {
        removeFolder(staging);
        return {false, result.failure().reason, result.failure().skippedEntries};
    }
    const QStringList &skipped = result.value().skippedEntries;
    if (!holdsWorld(staging)) {
        removeFolder(staging);
        return {false, WorldRestore::tr("%1 holds no saved world.").arg(archive), skipped};
    }
    if (QFileInfo::exists(savedArks) && !QDir().rename(savedArks, aside)) {
        removeFolder(staging);
        return failed(
            WorldRestore::tr("Cannot move %1 aside: a file in it may be open in another program.").arg(savedArks));
    }
    if (!QDir().rename(staging, savedArks)) {
        QDir().rename(aside, savedArks);
        removeFolder(staging);
        return failed(WorldRestore::tr("Cannot put the restored world in place of %1.").arg(savedArks));
    }
    removeFolder(aside);
    return {true, {}, skipped};
}

}  // namespace

WorldRestore::WorldRestore(std::string installDir, QString archivePath, QObject *parent)
    : QObject(parent), m_installDir(std::move(installDir)), m_archivePath(std::move(archivePath))
{
}

WorldRestore::WorldRestore(ProcessRegistry &registry, std::string installDir, QString archivePath, QObject *parent)
    : WorldRestore(std::move(installDir), std::move(archivePath), parent)
{
    m_registry = &registry;
}

WorldRestore::~WorldRestore() = default;

void WorldRestore::start()
{
    if (m_started)
        return;
    if (m_registry) {
        Result<std::unique_ptr<WorldHold>> hold = m_registry->beginRestore(m_installDir);
        if (!hold) {
            m_started = true;
            return finish(hold.failure());
        }
        m_hold = std::move(hold.value());
    }
    start(false);
}

void WorldRestore::start(bool serverRuns)
{
    if (m_started)
        return;
    m_started = true;
    if (serverRuns)
        return finish(Failure{tr("The server in %1 is running, and it writes its world as it runs and "
                                 "when it stops: stop it before you restore a backup.")
                                  .arg(QString::fromStdString(m_installDir))});
    if (!holdsWorld(nativePath(savedArksPath(m_installDir))))
        return unpack();
    // Recorded as the world a restore replaced, which no trim ever takes; and
    // no trim now: the one being restored may be the oldest.
    m_backup =
        new WorldBackup(m_installDir, {std::numeric_limits<int>::max(), std::numeric_limits<std::uint64_t>::max()},
                        BackupKind::BeforeRestore, m_registry ? m_registry->clock() : systemClock(), this);
    connect(m_backup, &WorldBackup::progress, this, [this](qint64 done, qint64 total) {
        emit progress(tr("Backing up the current world first: %1 of %2.").arg(byteSizeText(done), byteSizeText(total)));
    });
    connect(m_backup, &WorldBackup::finished, this, [this](const Result<QString> &archivePath) {
        m_backup->deleteLater();
        if (!archivePath)
            return finish(Failure{tr("The current world could not be backed up, so nothing was "
                                     "restored: %1")
                                      .arg(archivePath.failure().reason)});
        m_currentWorldBackup = archivePath.value();
        unpack();
    });
    emit progress(tr("Backing up the current world first."));
    m_backup->start();
}

namespace {

QString skippedEntriesText(const QStringList &skipped)
{
    // The message goes into the history and on screen: an archive with many
    // such entries names a few, each no longer than a long path.
    constexpr qsizetype named = 10;
    constexpr qsizetype longestName = 260;
    QStringList shown;
    for (const QString &entry : skipped.first(std::min(named, skipped.size())))
        shown.append(entry.size() > longestName ? entry.left(longestName - 1) + QChar(0x2026) : entry);
    if (skipped.size() <= named)
        return WorldRestore::tr(" Skipped, as they would have landed outside the world's folder: %1.")
            .arg(shown.join(QStringLiteral(", ")));
    return WorldRestore::tr(" Skipped, as they would have landed outside the world's folder: %1 and %n more.", nullptr,
                            int(skipped.size() - named))
        .arg(shown.join(QStringLiteral(", ")));
}

}  // namespace

void WorldRestore::unpack()
{
    emit progress(tr("Unpacking %1.").arg(QFileInfo(m_archivePath).fileName()));
    runInBackground(
        this,
        [archive = m_archivePath, savedArks = nativePath(savedArksPath(m_installDir))] {
            return unpackAndSwap(archive, savedArks);
        },
        [this](const Unpacked &unpacked) {
            m_skipped = unpacked.skipped;
            if (!unpacked.ok)
                return finish(Failure{tr("The world was not restored: %1").arg(unpacked.failure)});
            QString message = tr("The world was restored from %1.").arg(QFileInfo(m_archivePath).fileName());
            if (!m_currentWorldBackup.isEmpty())
                message +=
                    tr(" The world it replaced is backed up in %1.").arg(QFileInfo(m_currentWorldBackup).fileName());
            if (!unpacked.skipped.isEmpty())
                message += skippedEntriesText(unpacked.skipped);
            finish(message);
        });
}

void WorldRestore::finish(const Result<QString> &restored)
{
    if (m_finished)
        return;
    m_finished = true;
    if (m_hold)
        m_hold->release();
    emit finished(restored);
}
