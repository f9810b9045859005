/*
 * Works out a line edit's width from the inside out: the text, then its margins and inner room,
 * then whatever the style adds around them.
 */
#include "ui/text_fit.h"

#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>

#include <algorithm>

void fitWidthToText(QLineEdit &field, const QString &text)
{
    QStyleOptionFrame option;
    option.initFrom(&field);
    // Without a frame the style must not add a frame's width.
    option.lineWidth = field.hasFrame() ? field.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &field) : 0;
    const QMargins margins = field.textMargins();
    // The line edit keeps a few pixels on each side of its text within the frame.
    constexpr int kInnerRoom = 2 * 2 + 4;
    const int textWidth = field.fontMetrics().horizontalAdvance(text) + margins.left() + margins.right() + kInnerRoom;
    const QSize needed = field.style()->sizeFromContents(QStyle::CT_LineEdit, &option,
                                                         QSize(textWidth, field.sizeHint().height()), &field);
    // Only ever raises the minimum, so a later call with shorter text changes nothing.
    field.setMinimumWidth(std::max(field.minimumWidth(), needed.width()));
}

void fitWidthToPlaceholder(QLineEdit &field) { fitWidthToText(field, field.placeholderText()); }
