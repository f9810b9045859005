#pragma once

#include "console/console_text.h"

#include <QObject>
#include <QStringList>

#include <cstdint>
#include <deque>

class QIODevice;

// The console's text. Entries are appended; once the text held passes the history
// limit, the oldest entries are dropped and one row at the top says so, so that a
// server printing for weeks does not take ever more memory. Views see one row per
// line of text, so an entry holding several lines takes several rows; new rows are
// announced in batches, a few dozen times a second at most, so that a flood of
// entries does not repaint the view once per entry. The text is kept as UTF-8.
class ConsoleLines final : public QObject {
    Q_OBJECT

public:
    // Tens of MB: days of an ordinary server's output, yet a flood cannot exhaust memory.
    static constexpr qsizetype kDefaultHistoryBytes = 32 * 1024 * 1024;
    // The top row once older output has been dropped.
    static QString droppedOutputNotice();

    // `historyBytes` bounds the text and bookkeeping kept, counted in bytes of memory.
    explicit ConsoleLines(QObject *parent = nullptr, qsizetype historyBytes = kDefaultHistoryBytes);

    void append(ConsoleText entry);
    void append(const QString &entry);
    // Removes every entry, and the dropped-output row; views learn of it at once.
    void clear();

    // The entries kept, the dropped-output notice first when older ones were dropped.
    qsizetype size() const;
    QStringList entries() const;
    // Whether the console's views keep the newest row in view: so from the
    // start, until the user scrolls up; their choice is kept with the text so
    // that it holds across runs, a Clear and every view of the console.
    bool isFollowed() const { return m_followed; }
    void setFollowed(bool followed) { m_followed = followed; }

    // Every entry appended since the console was created, kept or not.
    std::uint64_t entriesAppended() const { return m_firstEntry + m_entries.size(); }

    // Rows announced so far, and the text of one of them.
    int rowCount() const { return m_announcedRows; }
    QString row(int index) const;

    // Writes every row kept, each as UTF-8 followed by a line break; false when the
    // device did not take it all.
    bool writeRows(QIODevice &device) const;

signals:
    // The oldest rows are gone (dropped or cleared) and every row left moved up by
    // `count`, which may be 0 when the dropped-output row took their place. Sent before
    // the rowsAdded of the same announcement.
    void rowsRemoved(int count);
    void rowsAdded();

private:
    struct Row {
        std::uint64_t entry;  // counted from the first entry ever appended
        std::uint32_t offset;
        std::uint32_t length;
    };

    static qsizetype memoryOf(const ConsoleText &entry);
    int noticeRows() const { return m_droppedOutput ? 1 : 0; }
    // Drops the oldest entries beyond the history limit; gives how many rows went.
    qsizetype dropOldest();
    void announceRows();

    qsizetype m_historyBytes;
    qsizetype m_heldBytes = 0;
    std::deque<ConsoleText> m_entries;
    std::deque<Row> m_rows;
    std::uint64_t m_firstEntry = 0;
    bool m_droppedOutput = false;
    int m_announcedRows = 0;
    bool m_announcementPending = false;
    bool m_followed = true;
};
