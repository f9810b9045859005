#pragma once

#include <QPointer>
#include <QWidget>

#include <string>

class Notifications;
class QLabel;
class QListWidget;

// Who plays on one server now, and since when, and the sessions that ended
// today, as the notifications watch them; it follows them while it is shown.
class PlayerSessionsView final : public QWidget {
    Q_OBJECT

public:
    PlayerSessionsView(const Notifications &notifications, std::string installDir, QWidget *parent = nullptr);

private:
    void fill();

    QPointer<const Notifications> m_notifications;
    std::string m_installDir;
    QLabel *m_online;
    QListWidget *m_sessions;
};
