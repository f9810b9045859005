#include "console/console_lines.h"

#include <QIODevice>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <utility>

namespace {

// New rows reach views at most this often: a view repaints once per announcement,
// and a flood of output would otherwise repaint it once per chunk.
constexpr std::chrono::milliseconds kAnnouncementInterval{25};

}  // namespace

QString ConsoleLines::droppedOutputNotice()
{
    return tr("[Earlier output was dropped: the console keeps only its newest lines.]");
}

ConsoleLines::ConsoleLines(QObject *parent, qsizetype historyBytes) : QObject(parent), m_historyBytes(historyBytes) {}

qsizetype ConsoleLines::memoryOf(const ConsoleText &entry)
{
    return entry.buffer.capacity() + static_cast<qsizetype>(sizeof(ConsoleText));
}

void ConsoleLines::append(ConsoleText entry)
{
    const std::uint64_t entryNumber = m_firstEntry + m_entries.size();
    const QByteArrayView text = entry.bytes();
    const std::size_t rowsBefore = m_rows.size();

    // Lines end at CR LF, a lone CR or a lone LF. A run of CRs before the LF
    // (a Windows program's "\r\n" written again in text mode gives "\r\r\n")
    // is one line end, not blank rows. Each search scans the entry once.
    const auto nextFrom = [&text](char c, qsizetype from) {
        const qsizetype found = text.indexOf(c, from);
        return found < 0 ? text.size() : found;
    };
    qsizetype start = 0;
    qsizetype lineFeed = nextFrom('\n', 0);
    qsizetype carriageReturn = nextFrom('\r', 0);
    while (true) {
        const qsizetype end = std::min(lineFeed, carriageReturn);
        m_rows.push_back({entryNumber, static_cast<std::uint32_t>(start), static_cast<std::uint32_t>(end - start)});
        if (end == text.size())
            break;
        start = end + 1;
        if (end == carriageReturn) {
            while (start < text.size() && text[start] == '\r')
                ++start;
            if (start < text.size() && text[start] == '\n')
                ++start;
        }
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
    m_heldBytes += memoryOf(entry) + static_cast<qsizetype>((m_rows.size() - rowsBefore) * sizeof(Row));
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

void ConsoleLines::clear()
{
    m_firstEntry += m_entries.size();
    m_entries.clear();
    m_rows.clear();
    m_heldBytes = 0;
    m_droppedOutput = false;
    const int removed = std::exchange(m_announcedRows, 0);
    if (removed > 0)
        emit rowsRemoved(removed);
    emit rowsAdded();
}

qsizetype ConsoleLines::size() const { return static_cast<qsizetype>(m_entries.size()) + noticeRows(); }

QStringList ConsoleLines::entries() const
{
    QStringList result;
    result.reserve(size());
    if (m_droppedOutput)
        result.append(droppedOutputNotice());
    for (const ConsoleText &text : m_entries)
        result.append(text.toString());
    return result;
}

qsizetype ConsoleLines::dropOldest()
{
    qsizetype droppedRows = 0;
    // The newest entry stays, however large.
    while (m_heldBytes > m_historyBytes && m_entries.size() > 1) {
        m_heldBytes -= memoryOf(m_entries.front());
        m_entries.pop_front();
        ++m_firstEntry;
        while (!m_rows.empty() && m_rows.front().entry < m_firstEntry) {
            m_rows.pop_front();
            m_heldBytes -= static_cast<qsizetype>(sizeof(Row));
            ++droppedRows;
        }
        m_droppedOutput = true;
    }
    return droppedRows;
}

void ConsoleLines::announceRows()
{
    m_announcementPending = false;
    const int noticeBefore = noticeRows();
    const qsizetype droppedRows = dropOldest();
    // A row that was shown moves up by the rows dropped before it, less the notice row that appeared above it.
    const auto moved =
        static_cast<int>(std::min<qsizetype>(droppedRows - (noticeRows() - noticeBefore), m_announcedRows));
    m_announcedRows = static_cast<int>(m_rows.size()) + noticeRows();
    if (droppedRows > 0)
        emit rowsRemoved(moved);
    emit rowsAdded();
}

QString ConsoleLines::row(int index) const
{
    if (index < noticeRows())
        return droppedOutputNotice();
    const Row &row = m_rows.at(static_cast<std::size_t>(index - noticeRows()));
    return QString::fromUtf8(m_entries[row.entry - m_firstEntry].bytes().sliced(row.offset, row.length));
}

bool ConsoleLines::writeRows(QIODevice &device) const
{
    const auto writeLine = [&device](QByteArrayView line) {
        return device.write(line.data(), line.size()) == line.size() && device.write("\n", 1) == 1;
    };
    if (m_droppedOutput && !writeLine(droppedOutputNotice().toUtf8()))
        return false;
    for (const Row &row : m_rows) {
        if (!writeLine(m_entries[row.entry - m_firstEntry].bytes().sliced(row.offset, row.length)))
            return false;
    }
    return true;
}
