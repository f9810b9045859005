/*
 * Waits for the screen's first show inside another widget to learn its window, then filters that
 * window's close events and asks instead of closing while edits are held.
 */
#include "ui/window_close_guard.h"

#include <QEvent>

WindowCloseGuard::WindowCloseGuard(QWidget &screen, std::function<bool()> holdsEdits, Ask ask)
    : QObject(&screen), m_screen(screen), m_holdsEdits(std::move(holdsEdits)), m_ask(std::move(ask))
{
    screen.installEventFilter(this);
}

bool WindowCloseGuard::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == &m_screen && event->type() == QEvent::Show && !m_window && m_screen.window() != &m_screen) {
        m_window = m_screen.window();
        m_window->installEventFilter(this);
    }
    if (watched == m_window && event->type() == QEvent::Close && !m_closing && m_screen.isVisible() && m_holdsEdits()) {
        event->ignore();
        m_ask([this] {
            // Set before close(), whose own close event passes through this filter and would ask
            // again.
            m_closing = true;
            if (m_window)
                m_window->close();
        });
        return true;
    }
    return QObject::eventFilter(watched, event);
}
