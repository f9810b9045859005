#pragma once

#include <QObject>
#include <QTimer>

#include <cstdio>

class QWidget;

// For the start-up benchmark: prints when `window` is first painted (the
// steady clock's nanoseconds, which the benchmark reads on its side too) and,
// once no paint has followed for a while, how many times it was painted, then
// quits. Installed only when HARBRIX_REPORT_FIRST_PAINT is set.
class FirstPaintReport final : public QObject {
public:
    // Watches `window` when the environment asks for the report; does nothing otherwise.
    static void installIfAsked(QWidget &window, std::FILE *out = stdout);

    FirstPaintReport(QWidget &window, std::FILE *out);
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void notePaint();
    void report();

    QWidget &m_window;
    std::FILE *m_out;
    QTimer m_settled;
    int m_paints = 0;
    // One pass of the window's painting sends a paint event to each widget it draws.
    bool m_inPass = false;
};
