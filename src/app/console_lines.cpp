#include "app/console_lines.h"

#include <QTimer>

#include <algorithm>

void ConsoleLines::append(const QString &entry)
{
    const auto entryIndex = static_cast<std::uint32_t>(m_entries.size());
    m_entries.append(entry);

    // Lines end at CR LF, a lone CR or a lone LF. Both searches use Qt's vectorised
    // search, and each scans the entry once.
    const QStringView text(entry);
    const auto nextFrom = [&text](char16_t c, qsizetype from) {
        const qsizetype found = text.indexOf(c, from);
        return found < 0 ? text.size() : found;
    };
    qsizetype start = 0;
    qsizetype lineFeed = nextFrom(u'\n', 0);
    qsizetype carriageReturn = nextFrom(u'\r', 0);
    while (true) {
        const qsizetype end = std::min(lineFeed, carriageReturn);
        m_rows.push_back({entryIndex, static_cast<std::uint32_t>(start), static_cast<std::uint32_t>(end - start)});
        if (end == text.size())
            break;
        start = end + (end == carriageReturn && lineFeed == end + 1 ? 2 : 1);
        if (lineFeed < start)
            lineFeed = nextFrom(u'\n', start);
        if (carriageReturn < start)
            carriageReturn = nextFrom(u'\r', start);
    }

    if (!m_announcementPending) {
        m_announcementPending = true;
        QTimer::singleShot(0, this, &ConsoleLines::announceRows);
    }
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
    return m_entries[row.entry].sliced(row.offset, row.length);
}
