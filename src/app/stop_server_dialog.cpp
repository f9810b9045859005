#include "app/stop_server_dialog.h"

#include "hosting/remote_console_switch.h"
#include "server/process_registry.h"
#include "server/process_run.h"
#include "ui/dialog_choices.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

QString forcedEndWarning()
{
    return StopServerDialog::tr("Ending the server by force loses all progress since its last autosave.");
}

StopServerDialog::StopServerDialog(ProcessRegistry &processes, int serverId, ServerStop::Limits limits, QWidget *parent)
    : QDialog(parent), m_processes(&processes), m_serverId(serverId), m_limits(limits), m_text(new QLabel(this)),
      m_buttons(new QDialogButtonBox(this)), m_endByForce(new QPushButton(tr("End Server Now"), this)),
      m_enableRcon(new QPushButton(tr("Enable RCON for the Next Start"), this)),
      m_stopAnyway(new QPushButton(tr("Save and Stop Without the Log's Word"), this)),
      m_close(m_buttons->addButton(tr("Close"), QDialogButtonBox::RejectRole))
{
    if (const ProcessRegistry::Entry *entry = processes.entry(serverId)) {
        m_run = entry->run;
        m_installDir = entry->installDir;
    }
    setObjectName(QStringLiteral("stopServerDialog"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(tr("Stop Server"));
    m_text->setWordWrap(true);
    m_text->setMinimumWidth(420);
    m_endByForce->hide();
    m_enableRcon->hide();
    m_stopAnyway->hide();
    connect(m_close, &QPushButton::clicked, this, &QDialog::close);
    connect(m_stopAnyway, &QPushButton::clicked, this, &StopServerDialog::stopWithoutLoggedSave);
    connect(m_enableRcon, &QPushButton::clicked, this, &StopServerDialog::enableRemoteConsole);
    connect(m_endByForce, &QPushButton::clicked, this, [this] {
        m_endByForce->setEnabled(false);
        setText(tr("Ending the server by force."));
        if (m_run)
            m_run->endByForce();
    });

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_text);
    layout->addWidget(m_buttons);

    if (m_run)
        connect(m_run, &ProcessRun::ended, this, &StopServerDialog::showServerEnded);
}

void StopServerDialog::start()
{
    open();
    ServerStop *stop = m_processes ? m_processes->stopServer(m_serverId, m_limits) : nullptr;
    if (!stop)
        return showServerEnded();
    follow(*stop);
}

void StopServerDialog::follow(ServerStop &stop)
{
    if (!stop.step().isEmpty())
        setText(stop.step());
    connect(&stop, &ServerStop::progress, this, &StopServerDialog::setText);
    connect(&stop, &ServerStop::finished, this, &StopServerDialog::onFinished);
}

// The game said it saved; only its log did not. The host may trust the answer.
void StopServerDialog::stopWithoutLoggedSave()
{
    offerButton(*m_buttons, *m_stopAnyway, QDialogButtonBox::AcceptRole, false);
    offerButton(*m_buttons, *m_endByForce, QDialogButtonBox::DestructiveRole, false);
    ServerStop::Limits limits = m_limits;
    limits.requireLoggedSave = false;
    ServerStop *stop = m_processes ? m_processes->stopServer(m_serverId, limits) : nullptr;
    if (!stop)
        return showServerEnded();
    follow(*stop);
}

void StopServerDialog::showServerEnded()
{
    setText(tr("The server has ended (%1).").arg(m_run ? m_run->howItEnded() : QString()));
    offerButton(*m_buttons, *m_endByForce, QDialogButtonBox::DestructiveRole, false);
    offerButton(*m_buttons, *m_enableRcon, QDialogButtonBox::ActionRole, false);
    offerButton(*m_buttons, *m_stopAnyway, QDialogButtonBox::AcceptRole, false);
    emit serverEnded();
}

void StopServerDialog::onFinished(const ServerStop::End &end)
{
    if (end)
        return;
    if (end.failure().kind == ServerStop::Failure::RconNotEnabled)
        offerButton(*m_buttons, *m_enableRcon, QDialogButtonBox::ActionRole, true);
    if (end.failure().kind == ServerStop::Failure::SaveNotLogged) {
        offerButton(*m_buttons, *m_stopAnyway, QDialogButtonBox::AcceptRole, true);
        m_stopAnyway->setAutoDefault(false);
    }
    offerForcedEnd(end.failure().reason);
}

void StopServerDialog::offerForcedEnd(const QString &reason)
{
    setText(reason + QStringLiteral("\n\n") + forcedEndWarning());
    offerButton(*m_buttons, *m_endByForce, QDialogButtonBox::DestructiveRole, true);
    preferSafeChoice(*m_close, *m_endByForce);
    m_enableRcon->setAutoDefault(false);
}

void StopServerDialog::setText(const QString &text) { setDialogText(*m_text, text); }

void StopServerDialog::enableRemoteConsole()
{
    m_enableRcon->setEnabled(false);
    enableRemoteConsoleIn(m_installDir, this, [this](std::optional<std::uint16_t> port, const QString &failure) {
        if (port)
            return setText(tr("RCON is enabled in GameUserSettings.ini on port %1. It takes effect "
                              "when the server starts next; this run can only be ended by force.\n\n%2")
                               .arg(*port)
                               .arg(adminPasswordWhereabouts() + QStringLiteral("\n\n") + forcedEndWarning()));
        m_enableRcon->setEnabled(true);
        setText(failure + QStringLiteral("\n\n") + forcedEndWarning());
    });
}
