#include "app/stop_server_dialog.h"

#include "game_config/game_settings_location.h"
#include "game_config/ini_handler.h"
#include "platform/native_path.h"
#include "server/process_registry.h"
#include "server/process_run.h"
#include "server/rcon_settings.h"
#include "ui/dialog_choices.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QRandomGenerator>
#include <QVBoxLayout>

namespace {

// An admin password for the remote console: 20 letters and digits from the system's generator.
std::string generatedAdminPassword()
{
    static constexpr char kAlphabet[] = "ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnopqrstuvwxyz23456789";
    std::string password;
    for (int i = 0; i < 20; ++i)
        password += kAlphabet[QRandomGenerator::system()->bounded(int(sizeof kAlphabet) - 1)];
    return password;
}

}  // namespace

QString forcedEndWarning()
{
    return QStringLiteral("Ending the server by force loses all progress since its last autosave.");
}

StopServerDialog::StopServerDialog(ProcessRegistry &processes, int serverId, ServerStop::Limits limits, QWidget *parent)
    : QDialog(parent), m_processes(&processes), m_serverId(serverId), m_limits(limits), m_text(new QLabel(this)),
      m_buttons(new QDialogButtonBox(this)), m_endByForce(new QPushButton(QStringLiteral("End Server Now"), this)),
      m_enableRcon(new QPushButton(QStringLiteral("Enable RCON for the Next Start"), this)),
      m_stopAnyway(new QPushButton(QStringLiteral("Save and Stop Without the Log's Word"), this)),
      m_close(m_buttons->addButton(QStringLiteral("Close"), QDialogButtonBox::RejectRole))
{
    if (const ProcessRegistry::Entry *entry = processes.entry(serverId)) {
        m_run = entry->run;
        m_installDir = entry->installDir;
    }
    setObjectName(QStringLiteral("stopServerDialog"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Stop Server"));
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
        setText(QStringLiteral("Ending the server by force."));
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
    setText(QStringLiteral("The server has ended (%1).").arg(m_run ? m_run->howItEnded() : QString()));
    offerButton(*m_buttons, *m_endByForce, QDialogButtonBox::DestructiveRole, false);
    offerButton(*m_buttons, *m_enableRcon, QDialogButtonBox::ActionRole, false);
    offerButton(*m_buttons, *m_stopAnyway, QDialogButtonBox::AcceptRole, false);
    emit serverEnded();
}

void StopServerDialog::onFinished(ServerStop::Outcome outcome, const QString &reason)
{
    if (outcome == ServerStop::Outcome::Stopped)
        return;
    if (outcome == ServerStop::Outcome::RconNotEnabled)
        offerButton(*m_buttons, *m_enableRcon, QDialogButtonBox::ActionRole, true);
    if (outcome == ServerStop::Outcome::SaveNotLogged) {
        offerButton(*m_buttons, *m_stopAnyway, QDialogButtonBox::AcceptRole, true);
        m_stopAnyway->setAutoDefault(false);
    }
    offerForcedEnd(reason);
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
    const std::string folder = serverConfigFolderPath(m_installDir);
    // A fresh install has no configuration folder yet: made as the game settings screen makes it.
    if (!QDir().mkpath(nativePath(folder))) {
        m_enableRcon->setEnabled(true);
        return setText(QStringLiteral("The folder \"%1\" could not be created, so RCON could not be enabled.\n\n%2")
                           .arg(nativePath(folder), forcedEndWarning()));
    }
    saveRemoteConsoleSettings(serverSettingsFilePath(folder));
}

void StopServerDialog::saveRemoteConsoleSettings(const std::string &settingsFile)
{
    auto *file = new IniHandler(settingsFile, this);
    // Read and written as the game settings screen does: its own sections kept
    // as they were, a backup of the file it replaces, and never over a file
    // that changed on disk meanwhile.
    file->load(hiddenSettingsSections(), this, [this, file, settingsFile](const std::optional<QString> &loadError) {
        if (loadError) {
            file->deleteLater();
            m_enableRcon->setEnabled(true);
            return setText(
                QStringLiteral("GameUserSettings.ini cannot be read: %1\n\n%2").arg(*loadError, forcedEndWarning()));
        }
        const std::uint16_t port = enableRcon(file->config(), kDefaultRconPort, generatedAdminPassword());
        file->saveGuarded({}, this, [this, file, port](IniHandler::SaveStatus status, const QString &saveError) {
            file->deleteLater();
            if (status == IniHandler::SaveStatus::Saved)
                return setText(QStringLiteral("RCON is enabled in GameUserSettings.ini on port %1. It takes effect "
                                              "when the server starts next; this run can only be ended by force.\n\n%2")
                                   .arg(port)
                                   .arg(forcedEndWarning()));
            m_enableRcon->setEnabled(true);
            if (status == IniHandler::SaveStatus::ChangedOnDisk)
                return setText(QStringLiteral("GameUserSettings.ini changed on disk while RCON was being enabled, so "
                                              "nothing was written. Try again.\n\n%1")
                                   .arg(forcedEndWarning()));
            setText(
                QStringLiteral("GameUserSettings.ini cannot be saved: %1\n\n%2").arg(saveError, forcedEndWarning()));
        });
    });
}
