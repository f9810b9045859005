#pragma once

#include "server/server_stop.h"

#include <QDialog>
#include <QList>

class ProcessRegistry;
class QDialogButtonBox;
class QLabel;
class QPushButton;
class QTimer;

// Asked when the window closes while servers or SteamCMD runs are still
// running: stop the servers safely and then quit, or cancel. A SteamCMD run is
// ended only after the warning that the installation may need validating again,
// and a server is ended by force only when the user chooses it after its safe
// stop failed. Cancel closes the dialog; stops under way go on without it.
class QuitDialog final : public QDialog {
    Q_OBJECT

public:
    // How long a forced end may take before the dialog offers to quit anyway.
    static constexpr std::chrono::seconds kForcedEndWait{10};

    QuitDialog(ProcessRegistry &processes, ServerStop::Limits limits, QWidget *parent,
               std::chrono::milliseconds forcedEndWait = kForcedEndWait);

signals:
    // Nothing the application started runs any more, or the user chose to
    // leave what would not end.
    void readyToQuit();

private:
    void stopEverything();
    void checkDone();
    void endRemainingByForce();
    void offerToQuitAnyway();
    void quit();
    void setText(const QString &text);

    ProcessRegistry &m_processes;
    ServerStop::Limits m_limits;
    QList<QString> m_failures;
    int m_pendingStops = 0;
    bool m_stopping = false;
    QLabel *m_text;
    QDialogButtonBox *m_buttons;
    QPushButton *m_stopAndQuit;
    QPushButton *m_keepServers;
    QPushButton *m_endByForce;
    QPushButton *m_quitAnyway;
    QPushButton *m_cancel;
    QTimer *m_forcedEndWait;
};
