#pragma once

#include "server/server_stop.h"

#include <QDialog>
#include <QList>

class ProcessRegistry;
class QLabel;
class QPushButton;

// Asked when the window closes while servers or SteamCMD runs are still
// running: stop the servers safely and then quit, or cancel. A SteamCMD run is
// ended only after the warning that the installation may need validating again,
// and a server is ended by force only when the user chooses it after its safe
// stop failed.
class QuitDialog final : public QDialog {
    Q_OBJECT

public:
    QuitDialog(ProcessRegistry &processes, ServerStop::Limits limits, QWidget *parent);

signals:
    // Nothing the application started runs any more.
    void readyToQuit();

private:
    void stopEverything();
    void checkDone();
    void endRemainingByForce();

    ProcessRegistry &m_processes;
    ServerStop::Limits m_limits;
    QList<QString> m_failures;
    int m_pendingStops = 0;
    bool m_stopping = false;
    QLabel *m_text;
    QPushButton *m_stopAndQuit;
    QPushButton *m_endByForce;
};
