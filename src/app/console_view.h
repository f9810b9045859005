#pragma once

#include <QAbstractScrollArea>

class ConsoleLines;

// The console panel: green monospaced text on black, one row per line of text.
// Only the rows in view are laid out and painted, so the cost of a repaint does
// not grow with the console's length, and appending never scrolls. Rows are
// selected with the mouse (Shift extends) or Select All, and copied with the
// platform's copy shortcut or the context menu.
class ConsoleView final : public QAbstractScrollArea {
    Q_OBJECT

public:
    explicit ConsoleView(const ConsoleLines &lines, QWidget *parent = nullptr);

    // The selected rows' text, one line each.
    QString selectedText() const;
    void selectRows(int first, int last);
    void copySelection() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void updateScrollRange();
    int rowHeight() const;
    int visibleRowCount() const;
    int rowAt(int y) const;

    const ConsoleLines &m_lines;
    int m_anchorRow = -1;
    int m_currentRow = -1;
    int m_widestRow = 0;
};
