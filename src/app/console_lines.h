#pragma once

#include "app/console_text.h"

#include <QObject>
#include <QStringList>

#include <cstdint>
#include <vector>

// The console's text. Entries are only ever appended. Views see one row per
// line of text, so an entry holding several lines takes several rows; new rows
// are announced in batches, a few dozen times a second at most, so that a flood
// of entries does not repaint the view once per entry. The text is kept as UTF-8.
class ConsoleLines final : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    void append(ConsoleText entry);
    void append(const QString &entry);

    qsizetype size() const { return static_cast<qsizetype>(m_entries.size()); }
    QStringList entries() const;

    // Rows announced so far, and the text of one of them.
    int rowCount() const { return m_announcedRows; }
    QString row(int index) const;

signals:
    void rowsAdded();

private:
    struct Row {
        std::uint32_t entry;
        std::uint32_t offset;
        std::uint32_t length;
    };

    void announceRows();

    std::vector<ConsoleText> m_entries;
    std::vector<Row> m_rows;
    int m_announcedRows = 0;
    bool m_announcementPending = false;
};
