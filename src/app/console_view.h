#pragma once

#include <QAbstractScrollArea>

class ConsoleLines;
class QPushButton;

// The console panel: green monospaced text on black, one row per line of text.
// Only the rows in view are laid out and painted, so the cost of a repaint does
// not grow with the console's length, and appending never scrolls. When rows
// arrive below the view, a "new output ↓" control appears; it jumps to the newest
// row and keeps following the output until the user scrolls up. Rows are
// selected with the mouse (Shift extends) or Select All, and copied with the
// platform's copy shortcut or the context menu.
class ConsoleView final : public QAbstractScrollArea {
    Q_OBJECT

public:
    explicit ConsoleView(ConsoleLines &lines, QWidget *parent = nullptr);

    // The selected rows' text, one line each.
    QString selectedText() const;
    void selectRows(int first, int last);
    void copySelection() const;
    // Whether the view keeps the newest row in view as output arrives.
    bool isFollowingOutput() const { return m_following; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    // A row wider than the view shows whole, wrapped, in a tooltip.
    bool viewportEvent(QEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void updateScrollRange();
    void moveRowsUp(int count);
    void followOutput();
    void onScrolled(int value);
    void placeNewOutputControl();
    int rowHeight() const;
    int visibleRowCount() const;
    int rowAt(int y) const;
    // The whole text of a row wider than the view, as a wrapping tooltip; empty for other rows.
    QString wideRowTip(int row) const;

    ConsoleLines &m_lines;
    int m_anchorRow = -1;
    int m_currentRow = -1;
    int m_widestRow = 0;
    int m_knownRows = 0;
    bool m_following = false;
    // Set while the view moves its own scroll bar, which is no scrolling by the user.
    bool m_scrollingItself = false;
    QPushButton *m_newOutput;
};
