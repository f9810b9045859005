#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>

// Keeps the window a screen is shown in from closing while the screen holds
// edits that are not saved: `holdsEdits` says whether it does, and `ask` is
// asked instead, with what closes the window after all once the host has chosen.
class WindowCloseGuard final : public QObject {
public:
    using Ask = std::function<void(std::function<void()> closeAfterAll)>;

    WindowCloseGuard(QWidget &screen, std::function<bool()> holdsEdits, Ask ask);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget &m_screen;
    std::function<bool()> m_holdsEdits;
    Ask m_ask;
    // The window is known once the screen is first shown in it.
    QPointer<QWidget> m_window;
    bool m_closing = false;
};
