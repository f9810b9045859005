#include "server/log_follower.h"

#include <QFile>
#include <QFileInfo>
#include <QTimer>

#include <algorithm>

namespace {

// Often enough to look live, rarely enough to cost nothing while the log is quiet.
constexpr int kPollIntervalMs = 200;
// What one turn of the event loop reads at most; a log growing faster is read
// over several turns, so the screen never waits for it.
constexpr qint64 kMaxReadPerTurn = 256 * 1024;
// A "line" that never ends is handed over in pieces of this size.
constexpr qsizetype kMaxLine = 64 * 1024;
// How much of the text before the position is kept to recognise it again.
constexpr qsizetype kTailBytes = 64;

// The bytes of the file at `path` that end at `offset`, as many as `count`.
QByteArray bytesBefore(const QString &path, qint64 offset, qsizetype count)
{
    QFile file(path);
    const qint64 from = std::max<qint64>(0, offset - count);
    if (!file.open(QIODevice::ReadOnly) || !file.seek(from))
        return {};
    return file.read(offset - from);
}

}  // namespace

FilePosition FilePosition::of(const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return {};
    return {info.size(), fileIdentity(path), bytesBefore(path, info.size(), kTailBytes)};
}

LogFollower::LogFollower(QString path, FilePosition from, QObject *parent)
    : QObject(parent), m_path(std::move(path)), m_position(std::move(from)), m_poll(new QTimer(this))
{
    m_poll->setInterval(kPollIntervalMs);
    connect(m_poll, &QTimer::timeout, this, &LogFollower::readMore);
}

void LogFollower::start()
{
    m_poll->start();
    readMore();
}

void LogFollower::readMore()
{
    const QFileInfo info(m_path);
    if (!info.exists())
        return;
    const std::optional<FileIdentity> identity = fileIdentity(m_path);
    const bool replaced = m_position.file && identity && *identity != *m_position.file;
    // The same file, as long or longer, may have been emptied and written anew since the last look.
    const bool rewritten = !replaced && info.size() >= m_position.offset && !m_position.tail.isEmpty() &&
                           bytesBefore(m_path, m_position.offset, m_position.tail.size()) != m_position.tail;
    if (replaced || rewritten || info.size() < m_position.offset) {
        m_position = {0, identity, {}};
        m_partialLine.clear();
    }
    if (!m_position.file)
        m_position.file = identity;
    if (info.size() == m_position.offset)
        return;

    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly) || !file.seek(m_position.offset))
        return;
    const QByteArray bytes = file.read(kMaxReadPerTurn);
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
