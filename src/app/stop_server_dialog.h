#pragma once

#include "server/server_stop.h"

#include <QDialog>
#include <QPointer>

#include <string>

class ProcessRegistry;
class ProcessRun;
class QDialogButtonBox;
class QLabel;
class QPushButton;

// Stops one running server: shows what the safe stop is doing and, when it
// cannot stop the server, why, with the choice to end it by force (losing what
// happened since the last autosave) or, when the remote console is off, to
// turn it on in GameUserSettings.ini for the next start. When the game answered
// that it saved but its log did not confirm it, the host may stop it anyway. Closing the dialog
// leaves the stop going; the server's row in the status area follows it.
class StopServerDialog final : public QDialog {
    Q_OBJECT

public:
    StopServerDialog(ProcessRegistry &processes, int serverId, ServerStop::Limits limits, QWidget *parent);

    // Opens the dialog on the server's safe stop: the one under way, or a new one.
    void start();

signals:
    // The server has ended, whichever way.
    void serverEnded();

private:
    void follow(ServerStop &stop);
    void stopWithoutLoggedSave();
    void showServerEnded();
    void onFinished(const ServerStop::End &end);
    void offerForcedEnd(const QString &reason);
    void enableRemoteConsole();
    void setText(const QString &text);

    QPointer<ProcessRegistry> m_processes;
    int m_serverId;
    ServerStop::Limits m_limits;
    QPointer<ProcessRun> m_run;
    std::string m_installDir;
    QLabel *m_text;
    QDialogButtonBox *m_buttons;
    QPushButton *m_endByForce;
    QPushButton *m_enableRcon;
    QPushButton *m_stopAnyway;
    QPushButton *m_close;
};

// The text that warns before a server is ended by force.
QString forcedEndWarning();
