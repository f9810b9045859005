#pragma once

#include <QAbstractListModel>
#include <QStringList>

#include <cstdint>
#include <vector>

// The console's text: entries are only ever appended. The view sees one row per
// line of text, so an entry holding several lines takes several rows and every
// row has the same height; new rows are announced to views in batches on the
// event loop, so a flood of entries does not relayout the view once per entry.
class ConsoleLines final : public QAbstractListModel {
    Q_OBJECT

public:
    explicit ConsoleLines(QObject *parent = nullptr);

    void append(const QString &entry);

    const QStringList &entries() const { return m_entries; }
    qsizetype size() const { return m_entries.size(); }

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;

private:
    struct Row {
        std::uint32_t entry;
        std::uint32_t offset;
        std::uint32_t length;
    };

    void announceRows();

    QStringList m_entries;
    std::vector<Row> m_rows;
    int m_announcedRows = 0;
    bool m_announcementPending = false;
};
