#include "app/console_lines.h"

#include <QTimer>

#include <algorithm>
#include <chrono>

namespace {

// New rows reach views at most this often: a view repaints once per announcement,
// and a flood of output would otherwise repaint it once per chunk.
constexpr std::chrono::milliseconds kAnnouncementInterval{25};

}  // namespace

void ConsoleLines::append(ConsoleText entry)
{
    const auto entryIndex = static_cast<std::uint32_t>(m_entries.size());
    const QByteArrayView text = entry.bytes();

    // Lines end at CR LF, a lone CR or a lone LF. Each search scans the entry once.
    const auto nextFrom = [&text](char c, qsizetype from) {
        const qsizetype found = text.indexOf(c, from);
        return found < 0 ? text.size() : found;
    };
    qsizetype start = 0;
    qsizetype lineFeed = nextFrom('\n', 0);
    qsizetype carriageReturn = nextFrom('\r', 0);
    while (true) {
        const qsizetype end = std::min(lineFeed, carriageReturn);
        m_rows.push_back({entryIndex, static_cast<std::uint32_t>(start), static_cast<std::uint32_t>(end - start)});
        if (end == text.size())
            break;
        start = end + (end == carriageReturn && lineFeed == end + 1 ? 2 : 1);
        if (lineFeed < start)
            lineFeed = nextFrom('\n', start);
        if (carriageReturn < start)
            carriageReturn = nextFrom('\r', start);
    }
    // A small chunk can sit in a much larger read buffer; keep only its text then.
    if (entry.buffer.capacity() > 2 * entry.size + 64) {
        entry.buffer = entry.bytes().toByteArray();
        entry.begin = 0;
    }
    m_entries.push_back(std::move(entry));

    if (!m_announcementPending) {
        m_announcementPending = true;
        QTimer::singleShot(kAnnouncementInterval, this, &ConsoleLines::announceRows);
    }
}

void ConsoleLines::append(const QString &entry)
{
    QByteArray utf8 = entry.toUtf8();
    const qsizetype size = utf8.size();
    append(ConsoleText{std::move(utf8), 0, size});
}

QStringList ConsoleLines::entries() const
{
    QStringList result;
    result.reserve(size());
    for (const ConsoleText &text : m_entries)
        result.append(text.toString());
    return result;
}

void ConsoleLines::announceRows()
{
    m_announcementPending = false;
    m_announcedRows = static_cast<int>(m_rows.size());
    emit rowsAdded();
}

QString ConsoleLines::row(int index) const
{
    const Row &row = m_rows.at(static_cast<std::size_t>(index));
    return QString::fromUtf8(m_entries[row.entry].bytes().sliced(row.offset, row.length));
}
