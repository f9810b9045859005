#pragma once

#include "preferences/server_settings.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QPushButton;
class SettingsService;

// The row of the home screen that says which of the host's servers its
// actions are for: the list by name (each with its install directory as a
// tooltip), and the controls that add a server or remove the chosen one.
class ServerChooser final : public QWidget {
    Q_OBJECT

public:
    explicit ServerChooser(QWidget *parent = nullptr);

    // Lists the servers of `settings`, with `chosen` chosen.
    void showServers(const SettingsService &settings, ServerId chosen);
    void setRemoveEnabled(bool enabled);

signals:
    void serverChosen(ServerId id);
    void addRequested();
    void removeRequested();

private:
    QComboBox *m_list;
    // The chosen server's session name, as players find it in the game.
    QLabel *m_sessionName;
    QPushButton *m_add;
    QPushButton *m_remove;
};
