#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class QAction;
class QMainWindow;
class QSystemTrayIcon;

// Keeps the application in the system tray while its window is closed, so that
// the servers it looks after run on with their schedules: the tray's icon
// brings the window back, and its Quit closes the window as its title bar
// would (asking first what to do with the servers).
class TrayKeeper final : public QObject {
    Q_OBJECT

public:
    explicit TrayKeeper(QMainWindow &window);

    // Hides the window into the tray; false when the system has no tray.
    bool hideWindow();
    void showWindow();
    bool isHidden() const;
    // Shows `title` and `text` beside the tray's icon while the window is hidden in the tray.
    void notify(const QString &title, const QString &text);

signals:
    void quitRequested();

private:
    QMainWindow &m_window;
    QSystemTrayIcon *m_icon = nullptr;
    QAction *m_showAction = nullptr;
    QAction *m_quitAction = nullptr;
};
