#include "ui/after_first_paint.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <utility>

namespace {

// A window that is shown but not painted by then (minimised, or on a display
// that never exposes it) has nothing to wait for.
constexpr std::chrono::milliseconds longestWait(500);

// Watches one widget for its first paint and runs the work once, after it.
class FirstPaintWait final : public QObject {
public:
    FirstPaintWait(QWidget &widget, std::function<void()> then)
        : QObject(&widget), m_widget(widget), m_then(std::move(then))
    {
        m_widget.installEventFilter(this);
        QTimer::singleShot(0, this, [this] {
            if (!m_widget.isVisible())
                finish();
        });
        QTimer::singleShot(longestWait, this, &FirstPaintWait::finish);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == &m_widget && event->type() == QEvent::Paint)
            finish();
        return false;
    }

private:
    void finish()
    {
        if (!m_then)
            return;
        m_widget.removeEventFilter(this);
        // After the paint event's pass has reached the screen.
        QTimer::singleShot(0, &m_widget, std::exchange(m_then, {}));
        deleteLater();
    }

    QWidget &m_widget;
    std::function<void()> m_then;
};

}  // namespace

void runAfterFirstPaint(QWidget &widget, std::function<void()> then) { new FirstPaintWait(widget, std::move(then)); }
