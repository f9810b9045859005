#include "app/console_lines.h"

#include <QTimer>

ConsoleLines::ConsoleLines(QObject *parent) : QAbstractListModel(parent)
{
}

void ConsoleLines::append(const QString &entry)
{
    const auto entryIndex = static_cast<std::uint32_t>(m_entries.size());
    m_entries.append(entry);

    // Lines end at CR LF, a lone CR or a lone LF.
    qsizetype start = 0;
    for (qsizetype i = 0; i < entry.size(); ++i) {
        const QChar c = entry[i];
        if (c != u'\n' && c != u'\r')
            continue;
        m_rows.push_back({entryIndex, static_cast<std::uint32_t>(start), static_cast<std::uint32_t>(i - start)});
        if (c == u'\r' && i + 1 < entry.size() && entry[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    m_rows.push_back({entryIndex, static_cast<std::uint32_t>(start), static_cast<std::uint32_t>(entry.size() - start)});

    if (!m_announcementPending) {
        m_announcementPending = true;
        QTimer::singleShot(0, this, &ConsoleLines::announceRows);
    }
}

void ConsoleLines::announceRows()
{
    m_announcementPending = false;
    const int total = static_cast<int>(m_rows.size());
    if (total == m_announcedRows)
        return;
    beginInsertRows({}, m_announcedRows, total - 1);
    m_announcedRows = total;
    endInsertRows();
}

int ConsoleLines::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_announcedRows;
}

QVariant ConsoleLines::data(const QModelIndex &index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= m_announcedRows)
        return {};
    const Row &row = m_rows[static_cast<std::size_t>(index.row())];
    return m_entries[row.entry].sliced(row.offset, row.length);
}
