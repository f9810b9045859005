#pragma once

#include "server/server_stop.h"

#include <QDialog>
#include <QPointer>

#include <string>

class ProcessRun;
class QDialogButtonBox;
class QLabel;
class QPushButton;

// Stops one running server: shows what the safe stop is doing and, when it
// cannot stop the server, why, with the choice to end it by force (losing what
// happened since the last autosave) or, when the remote console is off, to
// turn it on in GameUserSettings.ini for the next start.
class StopServerDialog final : public QDialog {
    Q_OBJECT

public:
    StopServerDialog(ProcessRun &run, std::string installDir, ServerStop::Limits limits, QWidget *parent);

    // Starts the safe stop.
    void start();

signals:
    // The server has ended, whichever way.
    void serverEnded();

private:
    void onFinished(ServerStop::Outcome outcome, const QString &reason);
    void offerForcedEnd(const QString &reason);
    void enableRemoteConsole();

    QPointer<ProcessRun> m_run;
    std::string m_installDir;
    ServerStop *m_stop;
    QLabel *m_text;
    QPushButton *m_endByForce;
    QPushButton *m_enableRcon;
    QPushButton *m_close;
};

// The text that warns before a server is ended by force.
QString forcedEndWarning();
