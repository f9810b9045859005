#include "app/quit_dialog.h"

#include "app/stop_server_dialog.h"
#include "server/process_registry.h"
#include "server/process_run.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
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
        text += QStringLiteral("%1 server(s) still running. They will be asked through the remote console to save "
                               "the world and exit.")
                    .arg(servers);
    if (steamCmdRuns > 0)
        text += QStringLiteral("%1SteamCMD is still installing or updating the server. Ending it now may leave the "
                               "installation incomplete; run Install Server again afterwards to validate it.")
                    .arg(text.isEmpty() ? QString() : QStringLiteral("\n\n"));
    return text;
}

}  // namespace

QuitDialog::QuitDialog(ProcessRegistry &processes, ServerStop::Limits limits, QWidget *parent)
    : QDialog(parent), m_processes(processes), m_limits(limits), m_text(new QLabel(describeRunning(processes), this))
{
    setObjectName(QStringLiteral("quitDialog"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Quit Harbrix"));
    m_text->setWordWrap(true);
    m_text->setMinimumWidth(420);

    auto *buttons = new QDialogButtonBox(this);
    m_stopAndQuit = buttons->addButton(QStringLiteral("Stop and Quit"), QDialogButtonBox::AcceptRole);
    m_endByForce = buttons->addButton(QStringLiteral("End by Force and Quit"), QDialogButtonBox::DestructiveRole);
    m_endByForce->hide();
    QPushButton *cancel = buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    connect(m_stopAndQuit, &QPushButton::clicked, this, &QuitDialog::stopEverything);
    connect(m_endByForce, &QPushButton::clicked, this, &QuitDialog::endRemainingByForce);
    connect(cancel, &QPushButton::clicked, this, &QDialog::close);
    connect(&processes, &ProcessRegistry::changed, this, &QuitDialog::checkDone);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_text);
    layout->addWidget(buttons);
}

void QuitDialog::stopEverything()
{
    m_stopAndQuit->setEnabled(false);
    m_stopping = true;
    m_failures.clear();
    m_text->setText(QStringLiteral("Stopping. The servers save their worlds; this can take a while."));
    for (const ProcessRegistry::Entry &entry : m_processes.entries()) {
        if (!entry.running || !entry.run)
            continue;
        if (entry.kind == ProcessRegistry::Kind::SteamCmd) {
            entry.run->endByForce();
            continue;
        }
        auto *stop = new ServerStop(*entry.run, entry.installDir, m_limits, this);
        ++m_pendingStops;
        connect(stop, &ServerStop::finished, this,
                [this, stop, dir = QString::fromStdString(entry.installDir)](ServerStop::Outcome outcome,
                                                                              const QString &reason) {
                    stop->deleteLater();
                    --m_pendingStops;
                    if (outcome != ServerStop::Outcome::Stopped)
                        m_failures.append(QStringLiteral("Server (%1): %2").arg(dir, reason));
                    checkDone();
                });
        stop->start();
    }
    checkDone();
}

void QuitDialog::checkDone()
{
    if (!m_stopping)
        return;
    if (!m_processes.hasRunning()) {
        m_stopping = false;
        emit readyToQuit();
        close();
        return;
    }
    if (m_pendingStops > 0 || m_failures.isEmpty())
        return;
    // Every safe stop has come back and some servers still run: the user decides.
    m_text->setText(m_failures.join(QLatin1Char('\n')) + QStringLiteral("\n\n") + forcedEndWarning());
    m_endByForce->show();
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
}
