#include "app/quit_dialog.h"

#include "app/stop_server_dialog.h"
#include "platform/duration_text.h"
#include "server/process_registry.h"
#include "server/process_run.h"
#include "ui/dialog_choices.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

QString describeRunning(const ProcessRegistry &processes)
{
    int servers = 0;
    int steamCmdRuns = 0;
    for (const ProcessRegistry::Entry &entry : processes.entries()) {
        if (entry.running)
            ++(entry.kind == ProcessRegistry::Kind::Server ? servers : steamCmdRuns);
    }
    QString text;
    if (servers > 0)
        text += QuitDialog::tr("%n server(s) still running. They will be asked through the remote console to save "
                               "the world and exit.",
                               nullptr, servers);
    if (steamCmdRuns > 0)
        text += QuitDialog::tr("%1SteamCMD is still installing or updating the server. Ending it now may leave the "
                               "installation incomplete; run Install Server again afterwards to validate it.")
                    .arg(text.isEmpty() ? QString() : QStringLiteral("\n\n"));
    return text;
}

}  // namespace

QuitDialog::QuitDialog(ProcessRegistry &processes, ServerStop::Limits limits, QWidget *parent,
                       std::chrono::milliseconds forcedEndWait)
    : QDialog(parent), m_processes(processes), m_limits(limits), m_text(new QLabel(describeRunning(processes), this)),
      m_buttons(new QDialogButtonBox(this)),
      m_stopAndQuit(m_buttons->addButton(tr("Stop and Quit"), QDialogButtonBox::AcceptRole)),
      m_keepServers(new QPushButton(tr("Keep Servers Running and Quit"), this)),
      m_endByForce(new QPushButton(tr("End by Force and Quit"), this)),
      m_quitAnyway(new QPushButton(tr("Quit and Leave Them Running"), this)),
      m_cancel(m_buttons->addButton(tr("Cancel"), QDialogButtonBox::RejectRole)), m_forcedEndWait(new QTimer(this))
{
    setObjectName(QStringLiteral("quitDialog"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(tr("Quit Harbrix"));
    m_text->setWordWrap(true);
    m_text->setMinimumWidth(420);
    m_endByForce->hide();
    m_quitAnyway->hide();
    // Servers go on without the application; SteamCMD alone is not a server to keep.
    offerButton(*m_buttons, *m_keepServers, QDialogButtonBox::ActionRole, !processes.runningServers().isEmpty());
    m_keepServers->setAutoDefault(false);
    connect(m_keepServers, &QPushButton::clicked, this, &QuitDialog::quit);
    m_forcedEndWait->setSingleShot(true);
    m_forcedEndWait->setInterval(forcedEndWait);
    connect(m_forcedEndWait, &QTimer::timeout, this, &QuitDialog::offerToQuitAnyway);
    connect(m_stopAndQuit, &QPushButton::clicked, this, &QuitDialog::stopEverything);
    connect(m_endByForce, &QPushButton::clicked, this, &QuitDialog::endRemainingByForce);
    connect(m_quitAnyway, &QPushButton::clicked, this, &QuitDialog::quit);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::close);
    connect(&processes, &ProcessRegistry::changed, this, &QuitDialog::checkDone);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_text);
    layout->addWidget(m_buttons);
}

void QuitDialog::setText(const QString &text) { setDialogText(*m_text, text); }

void QuitDialog::stopEverything()
{
    m_stopAndQuit->setEnabled(false);
    m_keepServers->setEnabled(false);
    m_stopping = true;
    m_failures.clear();
    setText(tr("Stopping. The servers save their worlds; this can take a while."));
    for (const ProcessRegistry::Entry &entry : m_processes.entries()) {
        if (!entry.running || !entry.run)
            continue;
        if (entry.kind == ProcessRegistry::Kind::SteamCmd) {
            entry.run->endByForce();
            m_forcedEndWait->start();
            continue;
        }
        ServerStop *stop = m_processes.stopServer(entry.id, m_limits);
        if (!stop)
            continue;
        ++m_pendingStops;
        connect(stop, &ServerStop::finished, this,
                [this, dir = QString::fromStdString(entry.installDir)](const ServerStop::End &end) {
                    --m_pendingStops;
                    if (!end)
                        m_failures.append(tr("Server (%1): %2").arg(dir, end.failure().reason));
                    checkDone();
                });
    }
    checkDone();
}

void QuitDialog::checkDone()
{
    if (!m_stopping)
        return;
    if (!m_processes.hasRunning())
        return quit();
    if (m_pendingStops > 0 || m_failures.isEmpty())
        return;
    // Every safe stop has come back and some servers still run: the user decides.
    setText(m_failures.join(QLatin1Char('\n')) + QStringLiteral("\n\n") + forcedEndWarning());
    offerButton(*m_buttons, *m_endByForce, QDialogButtonBox::DestructiveRole, true);
    preferSafeChoice(*m_cancel, *m_endByForce);
    m_stopAndQuit->setAutoDefault(false);
    m_stopAndQuit->setEnabled(true);
}

void QuitDialog::endRemainingByForce()
{
    m_endByForce->setEnabled(false);
    m_stopping = true;
    for (const ProcessRegistry::Entry &entry : m_processes.entries()) {
        if (entry.running && entry.run)
            entry.run->endByForce();
    }
    m_forcedEndWait->start();
}

// A process the system cannot end (or one that escaped the tree) must not
// keep the application from quitting.
void QuitDialog::offerToQuitAnyway()
{
    if (!m_processes.hasRunning())
        return;
    setText(tr("Some processes have not ended within %1 of being ended by force. You can try again, "
               "or quit and leave them running.")
                .arg(durationText(m_forcedEndWait->intervalAsDuration())));
    m_endByForce->setEnabled(true);
    offerButton(*m_buttons, *m_quitAnyway, QDialogButtonBox::DestructiveRole, true);
    preferSafeChoice(*m_cancel, *m_quitAnyway);
}

void QuitDialog::quit()
{
    m_stopping = false;
    m_forcedEndWait->stop();
    emit readyToQuit();
    close();
}
