/*
 * Lays out a check box and a stretching title, and turns a left press and release within the row
 * into `activated`; clicks on the box itself are handled by the box.
 */
#include "settings_page/check_list_row.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>

CheckListRow::CheckListRow(const QString &title, QWidget *parent) : QWidget(parent), m_checkBox(new QCheckBox(this))
{
    auto *layout = new QHBoxLayout(this);
    layout->addWidget(m_checkBox);
    auto *label = new QLabel(title, this);
    label->setObjectName(QStringLiteral("rowTitle"));
    layout->addWidget(label, 1);
    setCursor(Qt::PointingHandCursor);
}

void CheckListRow::mousePressEvent(QMouseEvent *event)
{
    // Accepting the press is what brings the release here.
    if (event->button() == Qt::LeftButton)
        event->accept();
    else
        QWidget::mousePressEvent(event);
}

void CheckListRow::mouseReleaseEvent(QMouseEvent *event)
{
    // The row that took the press gets the release even if the pointer has left it, hence the test
    // of the position: dragging off the row before letting go cancels the click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        event->accept();
        emit activated();
        return;
    }
    QWidget::mouseReleaseEvent(event);
}
