#include "app/console_view.h"

#include "console/console_lines.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QToolTip>

#include <algorithm>

namespace {

constexpr int kMargin = 4;

}  // namespace

ConsoleView::ConsoleView(ConsoleLines &lines, QWidget *parent)
    : QAbstractScrollArea(parent), m_lines(lines), m_following(lines.isFollowed())
{
    setObjectName(QStringLiteral("console"));
    setFocusPolicy(Qt::StrongFocus);

    QFont font(QStringLiteral("Courier New"));
    font.setStyleHint(QFont::Monospace);
    font.setPixelSize(14);
    setFont(font);

    QPalette colours = palette();
    colours.setColor(QPalette::Base, Qt::black);
    colours.setColor(QPalette::Text, Qt::green);
    colours.setColor(QPalette::Highlight, Qt::darkGreen);
    colours.setColor(QPalette::HighlightedText, Qt::white);
    setPalette(colours);
    viewport()->setAutoFillBackground(true);
    viewport()->setBackgroundRole(QPalette::Base);

    auto *copy = new QAction(tr("Copy"), this);
    connect(copy, &QAction::triggered, this, &ConsoleView::copySelection);
    auto *selectAll = new QAction(tr("Select All"), this);
    connect(selectAll, &QAction::triggered, this, [this] { selectRows(0, m_lines.rowCount() - 1); });
    addActions({copy, selectAll});
    setContextMenuPolicy(Qt::ActionsContextMenu);

    m_newOutput = new QPushButton(tr("new output ↓"), this);
    m_newOutput->setObjectName(QStringLiteral("newOutputButton"));
    m_newOutput->setFont(QApplication::font());
    m_newOutput->setToolTip(tr("Show the newest output and keep following it"));
    m_newOutput->setCursor(Qt::PointingHandCursor);
    m_newOutput->setFocusPolicy(Qt::NoFocus);
    m_newOutput->hide();
    connect(m_newOutput, &QPushButton::clicked, this, &ConsoleView::followOutput);

    connect(&m_lines, &ConsoleLines::rowsRemoved, this, &ConsoleView::moveRowsUp);
    connect(&m_lines, &ConsoleLines::rowsAdded, this, &ConsoleView::updateScrollRange);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &ConsoleView::onScrolled);
    updateScrollRange();
}

QString ConsoleView::selectedText() const
{
    if (m_anchorRow < 0)
        return {};
    QStringList rows;
    for (int row = std::min(m_anchorRow, m_currentRow); row <= std::max(m_anchorRow, m_currentRow); ++row)
        rows.append(m_lines.row(row));
    return rows.join(u'\n');
}

void ConsoleView::selectRows(int first, int last)
{
    if (first < 0 || last < first || last >= m_lines.rowCount())
        return;
    m_anchorRow = first;
    m_currentRow = last;
    viewport()->update();
}

void ConsoleView::copySelection() const
{
    if (m_anchorRow >= 0)
        QApplication::clipboard()->setText(selectedText());
}

void ConsoleView::paintEvent(QPaintEvent *)
{
    QPainter painter(viewport());
    const int height = rowHeight();
    const int first = verticalScrollBar()->value();
    const int last = std::min(m_lines.rowCount() - 1, first + visibleRowCount());
    const int selectionFirst = std::min(m_anchorRow, m_currentRow);
    const int selectionLast = std::max(m_anchorRow, m_currentRow);
    const int x = kMargin - horizontalScrollBar()->value();
    int widest = m_widestRow;
    for (int row = first; row <= last; ++row) {
        const QRect line(0, (row - first) * height, viewport()->width(), height);
        const QString text = m_lines.row(row);
        const bool selected = m_anchorRow >= 0 && row >= selectionFirst && row <= selectionLast;
        if (selected)
            painter.fillRect(line, palette().color(QPalette::Highlight));
        painter.setPen(palette().color(selected ? QPalette::HighlightedText : QPalette::Text));
        painter.drawText(QPoint(x, line.top() + fontMetrics().ascent()), text);
        widest = std::max(widest, fontMetrics().horizontalAdvance(text));
    }
    // The horizontal range grows with the widest row seen so far, so that no row is measured unseen.
    if (widest != m_widestRow) {
        m_widestRow = widest;
        horizontalScrollBar()->setRange(0, std::max(0, m_widestRow + 2 * kMargin - viewport()->width()));
    }
}

void ConsoleView::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    updateScrollRange();
    placeNewOutputControl();
}

void ConsoleView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return QAbstractScrollArea::mousePressEvent(event);
    const int row = rowAt(event->position().toPoint().y());
    if (row < 0)
        return;
    if (!(event->modifiers() & Qt::ShiftModifier) || m_anchorRow < 0)
        m_anchorRow = row;
    m_currentRow = row;
    viewport()->update();
}

void ConsoleView::mouseMoveEvent(QMouseEvent *event)
{
    if (!(event->buttons() & Qt::LeftButton) || m_anchorRow < 0)
        return;
    const int y = event->position().toPoint().y();
    const int row = rowAt(std::clamp(y, 0, viewport()->height() - 1));
    if (row >= 0 && row != m_currentRow) {
        m_currentRow = row;
        viewport()->update();
    }
}

void ConsoleView::keyPressEvent(QKeyEvent *event)
{
    if (event->matches(QKeySequence::Copy)) {
        copySelection();
        return;
    }
    if (event->matches(QKeySequence::SelectAll)) {
        selectRows(0, m_lines.rowCount() - 1);
        return;
    }
    QAbstractScrollArea::keyPressEvent(event);
}

void ConsoleView::updateScrollRange()
{
    QScrollBar *bar = verticalScrollBar();
    const int visible = visibleRowCount();
    const int rows = m_lines.rowCount();
    const int firstRowBelowView = bar->value() + visible + 1;
    const bool newRowsInView = m_knownRows < firstRowBelowView && rows > m_knownRows;
    const bool newRowsBelowView = rows > std::max(m_knownRows, firstRowBelowView - 1);
    m_knownRows = rows;
    {
        const QScopedValueRollback<bool> itself(m_scrollingItself, true);
        bar->setPageStep(visible);
        bar->setSingleStep(1);
        bar->setRange(0, std::max(0, rows - visible));
        if (m_following)
            bar->setValue(bar->maximum());
    }
    if (m_following || newRowsInView)
        viewport()->update();
    if (newRowsBelowView && !m_following && bar->value() < bar->maximum())
        m_newOutput->show();
    else if (bar->value() >= bar->maximum())
        m_newOutput->hide();
}

void ConsoleView::moveRowsUp(int count)
{
    // The rows in view keep their place on screen while older ones go above them.
    {
        const QScopedValueRollback<bool> itself(m_scrollingItself, true);
        verticalScrollBar()->setValue(std::max(0, verticalScrollBar()->value() - count));
    }
    m_knownRows = std::max(0, m_knownRows - count);
    if (m_anchorRow >= 0) {
        m_anchorRow -= count;
        m_currentRow -= count;
        if (std::max(m_anchorRow, m_currentRow) < 0 || m_lines.rowCount() == 0)
            m_anchorRow = m_currentRow = -1;
        else {
            m_anchorRow = std::max(m_anchorRow, 0);
            m_currentRow = std::max(m_currentRow, 0);
        }
    }
    if (m_lines.rowCount() == 0) {
        // A cleared console keeps following if it did: the next run's output shows as it comes.
        m_widestRow = 0;
        horizontalScrollBar()->setRange(0, 0);
        m_newOutput->hide();
    }
    viewport()->update();
}

void ConsoleView::followOutput()
{
    m_following = true;
    m_lines.setFollowed(true);
    m_newOutput->hide();
    {
        const QScopedValueRollback<bool> itself(m_scrollingItself, true);
        verticalScrollBar()->setValue(verticalScrollBar()->maximum());
    }
    viewport()->update();
}

void ConsoleView::onScrolled(int value)
{
    if (m_scrollingItself)
        return;
    // Scrolling up hands the view back to the user; reaching the newest rows shows them.
    if (value < verticalScrollBar()->maximum()) {
        m_following = false;
        m_lines.setFollowed(false);
    } else
        m_newOutput->hide();
}

void ConsoleView::placeNewOutputControl()
{
    constexpr int kControlMargin = 8;
    m_newOutput->adjustSize();
    const QRect area = viewport()->geometry();
    m_newOutput->move(area.right() - m_newOutput->width() - kControlMargin,
                      area.bottom() - m_newOutput->height() - kControlMargin);
    m_newOutput->raise();
}

int ConsoleView::rowHeight() const { return fontMetrics().lineSpacing(); }

int ConsoleView::visibleRowCount() const { return std::max(1, viewport()->height() / rowHeight()); }

int ConsoleView::rowAt(int y) const
{
    const int row = verticalScrollBar()->value() + y / rowHeight();
    return row < m_lines.rowCount() ? row : m_lines.rowCount() - 1;
}

QString ConsoleView::wideRowTip(int row) const
{
    // A tooltip of a whole megabyte would take as long to lay out as the row would to read.
    constexpr qsizetype kMostShown = 4000;
    if (row < 0 || row >= m_lines.rowCount())
        return {};
    const QString text = m_lines.row(row);
    if (fontMetrics().horizontalAdvance(text.left(kMostShown)) + 2 * kMargin <= viewport()->width())
        return {};
    const QString shown = text.size() > kMostShown ? text.left(kMostShown) + QStringLiteral("…") : text;
    return QStringLiteral("<p style=\"white-space:pre-wrap\">%1</p>").arg(shown.toHtmlEscaped());
}

bool ConsoleView::viewportEvent(QEvent *event)
{
    if (event->type() != QEvent::ToolTip)
        return QAbstractScrollArea::viewportEvent(event);
    const auto *help = static_cast<QHelpEvent *>(event);
    const QString tip = wideRowTip(rowAt(help->pos().y()));
    if (tip.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(help->globalPos(), tip, viewport());
    return true;
}
