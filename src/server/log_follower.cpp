#include "server/log_follower.h"

#include <QFile>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QTimer>

#include <algorithm>

namespace {

// What one turn of the event loop reads at most; a log growing faster is read
// over several turns, so the screen never waits for it.
constexpr qint64 kMaxReadPerTurn = 256 * 1024;
// A "line" that never ends is handed over in pieces of this size.
constexpr qsizetype kMaxLine = 64 * 1024;
// How much of the text before the position is kept to recognise it again.
constexpr qsizetype kTailBytes = 64;
// How often a deeper folder on the way to the log is looked for while folders are being made.
constexpr int kMostFolderRounds = 8;

// The bytes of the file at `path` that end at `offset`, as many as `count`.
QByteArray bytesBefore(const QString &path, qint64 offset, qsizetype count)
{
    QFile file(path);
    const qint64 from = std::max<qint64>(0, offset - count);
    if (!file.open(QIODevice::ReadOnly) || !file.seek(from))
        return {};
    return file.read(offset - from);
}

// `folder`, or the nearest folder above it that exists.
QString nearestFolder(QString folder)
{
    while (!QFileInfo(folder).isDir() && QFileInfo(folder).absolutePath() != folder)
        folder = QFileInfo(folder).absolutePath();
    return folder;
}

}  // namespace

FilePosition FilePosition::of(const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return {};
    return {info.size(), fileIdentity(path), bytesBefore(path, info.size(), kTailBytes)};
}

LogFollower::LogFollower(QString path, FilePosition from, QObject *parent, std::chrono::milliseconds safetyReadInterval)
    : QObject(parent), m_path(std::move(path)), m_folder(QFileInfo(m_path).absolutePath()), m_position(std::move(from)),
      m_watcher(new QFileSystemWatcher(this)), m_safetyRead(new QTimer(this))
{
    connect(m_watcher, &QFileSystemWatcher::fileChanged, this, &LogFollower::readMore);
    connect(m_watcher, &QFileSystemWatcher::directoryChanged, this, &LogFollower::readMore);
    m_safetyRead->setInterval(safetyReadInterval);
    // Whole seconds, so that the safety reads of many servers share their wake-ups.
    m_safetyRead->setTimerType(Qt::VeryCoarseTimer);
    connect(m_safetyRead, &QTimer::timeout, this, &LogFollower::readMore);
}

void LogFollower::start()
{
    m_safetyRead->start();
    readMore();
}

// The folder says when the file appears, is renamed away or is created again.
// Before a server's first start even the folder may be missing: the nearest
// folder above it that exists says when it comes.
void LogFollower::watchFolder()
{
    if (m_watchedFolder == m_folder && m_watcher->directories().contains(m_folder))
        return;
    // A folder below the one watched may be made before the watch on it begins: it is looked for again.
    for (int round = 0; round < kMostFolderRounds; ++round) {
        const QString folder = nearestFolder(m_folder);
        if (folder == m_watchedFolder && m_watcher->directories().contains(folder))
            return;
        if (m_watcher->directories().contains(m_watchedFolder))
            m_watcher->removePath(m_watchedFolder);
        m_watchedFolder = m_watcher->addPath(folder) ? folder : QString();
    }
}

// A watch follows one file, not its path: a file put in the old one's place is watched anew.
void LogFollower::watchFile(const std::optional<FileIdentity> &file)
{
    if (file == m_watchedFile && (!file || m_watcher->files().contains(m_path)))
        return;
    if (m_watcher->files().contains(m_path))
        m_watcher->removePath(m_path);
    m_watchedFile = file;
    if (file)
        m_watcher->addPath(m_path);
}

void LogFollower::readMore()
{
    watchFolder();
    const std::optional<FileIdentity> identity = fileIdentity(m_path);
    watchFile(identity);
    if (!identity)
        return;
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return;
    const qint64 size = file.size();
    const bool replaced = m_position.file && *identity != *m_position.file;
    bool startAgain = replaced || size < m_position.offset;
    QByteArray bytes;
    if (!startAgain && size > m_position.offset - m_position.tail.size()) {
        // The text before the position is read with what follows it: the same
        // file, as long or longer, may have been emptied and written anew since the last look.
        if (!file.seek(m_position.offset - m_position.tail.size()))
            return;
        // No more than the file holds, so that no read is spent on finding its end.
        bytes = file.read(std::min(size - m_position.offset, kMaxReadPerTurn) + m_position.tail.size());
        startAgain = !bytes.startsWith(m_position.tail);
        bytes.remove(0, m_position.tail.size());
    }
    if (startAgain) {
        m_position = {0, identity, {}};
        m_partialLine.clear();
        if (!file.seek(0))
            return;
        bytes = file.read(std::min(size, kMaxReadPerTurn));
    }
    if (!m_position.file)
        m_position.file = identity;
    if (bytes.isEmpty())
        return;

    m_position.offset += bytes.size();
    m_position.tail = (m_position.tail + bytes.right(kTailBytes)).right(kTailBytes);
    m_partialLine += bytes;
    qsizetype lastBreak = m_partialLine.lastIndexOf('\n');
    if (lastBreak < 0 && m_partialLine.size() >= kMaxLine) {
        m_partialLine.append('\n');
        lastBreak = m_partialLine.size() - 1;
    }
    if (lastBreak >= 0) {
        emit linesArrived(m_partialLine.first(lastBreak + 1));
        m_partialLine.remove(0, lastBreak + 1);
    }
    if (bytes.size() == kMaxReadPerTurn)
        QTimer::singleShot(0, this, &LogFollower::readMore);
}
