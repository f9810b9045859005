/*
 * Advances an angle on a timer that runs between the show and hide events, and paints an arc from
 * that angle.
 */
#include "ui/spinner.h"

#include <QPainter>
#include <QTimer>

namespace {

constexpr int kFrameMilliseconds = 16;
constexpr int kDegreesPerFrame = 6;
constexpr int kArcDegrees = 270;
constexpr int kPenWidth = 4;

}  // namespace

Spinner::Spinner(QWidget *parent) : QWidget(parent), m_timer(new QTimer(this))
{
    setObjectName(QStringLiteral("spinner"));
    m_timer->setInterval(kFrameMilliseconds);
    connect(m_timer, &QTimer::timeout, this, [this] {
        // 354 wraps to 0, so a turn takes 60 frames, about 960 ms. paintEvent negates the angle,
        // which makes the arc turn clockwise.
        m_angle = (m_angle + kDegreesPerFrame) % 360;
        update();
    });
}

QSize Spinner::sizeHint() const { return {40, 40}; }

bool Spinner::isSpinning() const { return m_timer->isActive(); }

void Spinner::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(palette().color(QPalette::Highlight), kPenWidth);
    pen.setCapStyle(Qt::RoundCap);
    painter.setPen(pen);
    // Half the pen lies outside the circle: a 40 by 40 widget gets side 36 at offset 2, so the
    // stroke just reaches the edge.
    const int side = std::min(width(), height()) - kPenWidth;
    const QRect circle((width() - side) / 2, (height() - side) / 2, side, side);
    // QPainter counts angles in sixteenths of a degree, counter-clockwise.
    painter.drawArc(circle, -m_angle * 16, kArcDegrees * 16);
}

void Spinner::showEvent(QShowEvent *) { m_timer->start(); }

void Spinner::hideEvent(QHideEvent *) { m_timer->stop(); }
