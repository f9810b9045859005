#include "ui/elided_path_label.h"

#include <QEvent>
#include <QFontMetrics>
#include <QResizeEvent>
#include <QTextDocument>

#include <cmath>

namespace {

// The height of one line of `text` as the label's document lays it out, with
// the taller fallback fonts that some characters bring and the font's leading,
// which a document adds (Windows' fonts have some).
int lineHeightOf(const QString &text, const QFont &font)
{
    QTextDocument document;
    document.setDefaultFont(font);
    document.setDocumentMargin(0);
    // Wider than any path, so that it stays one line.
    document.setTextWidth(1e6);
    document.setPlainText(text);
    return static_cast<int>(std::ceil(document.size().height()));
}

}  // namespace

ElidedPathLabel::ElidedPathLabel(QWidget *parent) : QLabel(parent)
{
    setTextInteractionFlags(Qt::TextSelectableByMouse);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
}

void ElidedPathLabel::setPath(const QString &path)
{
    m_path = path;
    setToolTip(path);
    measurePath();
}

QSize ElidedPathLabel::minimumSizeHint() const { return {0, sizeHint().height()}; }

QSize ElidedPathLabel::sizeHint() const
{
    const QMargins margins = contentsMargins();
    return {m_pathWidth, m_shownHeight + 2 * margin() + margins.top() + margins.bottom()};
}

void ElidedPathLabel::resizeEvent(QResizeEvent *event)
{
    QLabel::resizeEvent(event);
    elide();
}

void ElidedPathLabel::showEvent(QShowEvent *event)
{
    QLabel::showEvent(event);
    elide();
}

void ElidedPathLabel::changeEvent(QEvent *event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        measurePath();
}

void ElidedPathLabel::measurePath()
{
    m_pathWidth = fontMetrics().horizontalAdvance(m_path);
    m_shownHeight = 0;
    elide();
    updateGeometry();
}

void ElidedPathLabel::elide()
{
    // Until it is laid out or shown, the label's width is no width it will
    // have: cutting the path to it would be work thrown away.
    const bool placed = testAttribute(Qt::WA_Resized) || isVisible();
    const int width = contentsRect().width();
    const bool fits = !placed || m_pathWidth < width;
    const QString shown = fits ? m_path : fontMetrics().elidedText(m_path, Qt::ElideMiddle, width);
    if (shown == text() && m_shownHeight > 0)
        return;
    m_shownHeight = lineHeightOf(shown, font());
    setText(shown);
}
