#include "app/tray_keeper.h"

#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QStyle>
#include <QSystemTrayIcon>

TrayKeeper::TrayKeeper(QMainWindow &window) : QObject(&window), m_window(window) {}

bool TrayKeeper::hideWindow()
{
    if (!QSystemTrayIcon::isSystemTrayAvailable())
        return false;
    if (!m_icon) {
        const QIcon own = QApplication::windowIcon();
        m_icon =
            new QSystemTrayIcon(own.isNull() ? m_window.style()->standardIcon(QStyle::SP_ComputerIcon) : own, this);
        auto *menu = new QMenu(&m_window);
        m_showAction = menu->addAction(QString(), this, &TrayKeeper::showWindow);
        m_quitAction = menu->addAction(QString(), this, &TrayKeeper::quitRequested);
        m_icon->setContextMenu(menu);
        connect(m_icon, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
            if (reason == QSystemTrayIcon::Trigger || reason == QSystemTrayIcon::DoubleClick)
                showWindow();
        });
    }
    // Named each time: the language may have changed since the icon was made.
    m_icon->setToolTip(tr("Harbrix: servers are running"));
    m_showAction->setText(tr("Show Harbrix"));
    m_quitAction->setText(tr("Quit Harbrix…"));
    m_icon->show();
    m_window.hide();
    // The application goes on without a window, as the servers do.
    QApplication::setQuitOnLastWindowClosed(false);
    return true;
}

void TrayKeeper::showWindow()
{
    if (m_icon)
        m_icon->hide();
    QApplication::setQuitOnLastWindowClosed(true);
    m_window.showNormal();
    m_window.raise();
    m_window.activateWindow();
}

bool TrayKeeper::isHidden() const { return m_icon && m_icon->isVisible(); }

void TrayKeeper::notify(const QString &title, const QString &text)
{
    if (isHidden())
        m_icon->showMessage(title, text, QSystemTrayIcon::Information);
}
