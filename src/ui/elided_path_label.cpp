#include "ui/elided_path_label.h"

#include <QFontMetrics>
#include <QResizeEvent>

ElidedPathLabel::ElidedPathLabel(QWidget *parent) : QLabel(parent)
{
    setTextInteractionFlags(Qt::TextSelectableByMouse);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
}

void ElidedPathLabel::setPath(const QString &path)
{
    m_path = path;
    setToolTip(path);
    elide();
}

QSize ElidedPathLabel::minimumSizeHint() const { return {0, QLabel::minimumSizeHint().height()}; }

QSize ElidedPathLabel::sizeHint() const
{
    return {fontMetrics().horizontalAdvance(m_path), QLabel::sizeHint().height()};
}

void ElidedPathLabel::resizeEvent(QResizeEvent *event)
{
    QLabel::resizeEvent(event);
    elide();
}

void ElidedPathLabel::elide() { setText(fontMetrics().elidedText(m_path, Qt::ElideMiddle, contentsRect().width())); }
