/*
 * Answers the layout's size questions from values kept in mutable members, asking QLabel only when
 * one is missing. The two hints are single values, while heights are kept by width. The event
 * handler empties all three when something they depend on changes.
 */
#include "ui/selectable_wrapped_label.h"

#include <QEvent>

namespace {

// A layout asks for a few widths at a time; a window resized by hand asks for
// one after another, of which only the latest matter.
constexpr std::size_t kWidthsKept = 8;

}  // namespace

SelectableWrappedLabel::SelectableWrappedLabel(const QString &text, QWidget *parent) : QLabel(text, parent)
{
    setWordWrap(true);
    setTextInteractionFlags(Qt::TextSelectableByMouse);
}

QSize SelectableWrappedLabel::sizeHint() const
{
    if (!m_sizeHint)
        m_sizeHint = QLabel::sizeHint();
    return *m_sizeHint;
}

QSize SelectableWrappedLabel::minimumSizeHint() const
{
    if (!m_minimumSizeHint)
        m_minimumSizeHint = QLabel::minimumSizeHint();
    return *m_minimumSizeHint;
}

int SelectableWrappedLabel::heightForWidth(int width) const
{
    if (const auto kept = m_heightForWidth.find(width); kept != m_heightForWidth.end())
        return kept->second;
    // The ninth different width empties the whole map, and only its own height is then kept.
    if (m_heightForWidth.size() >= kWidthsKept)
        m_heightForWidth.clear();
    const int height = QLabel::heightForWidth(width);
    m_heightForWidth.emplace(width, height);
    return height;
}

bool SelectableWrappedLabel::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::FontChange:
    case QEvent::ApplicationFontChange:
    case QEvent::StyleChange:
    case QEvent::ContentsRectChange:
    case QEvent::Polish:
        // Dropped before QLabel handles the event, so that a size asked for during that handling
        // is measured afresh.
        m_sizeHint.reset();
        m_minimumSizeHint.reset();
        m_heightForWidth.clear();
        break;
    default:
        break;
    }
    return QLabel::event(event);
}
