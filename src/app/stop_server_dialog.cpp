#include "app/stop_server_dialog.h"

#include "game_config/game_settings_location.h"
#include "game_config/ini_handler.h"
#include "server/process_run.h"
#include "server/rcon_settings.h"

#include <QDialogButtonBox>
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

StopServerDialog::StopServerDialog(ProcessRun &run, std::string installDir, ServerStop::Limits limits, QWidget *parent)
    : QDialog(parent), m_run(&run), m_installDir(std::move(installDir)),
      m_stop(new ServerStop(run, m_installDir, limits, this)), m_text(new QLabel(this))
{
    setObjectName(QStringLiteral("stopServerDialog"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Stop Server"));
    m_text->setWordWrap(true);
    m_text->setMinimumWidth(420);

    auto *buttons = new QDialogButtonBox(this);
    m_enableRcon = buttons->addButton(QStringLiteral("Enable RCON for the Next Start"), QDialogButtonBox::ActionRole);
    m_endByForce = buttons->addButton(QStringLiteral("End Server Now"), QDialogButtonBox::DestructiveRole);
    m_close = buttons->addButton(QStringLiteral("Close"), QDialogButtonBox::RejectRole);
    m_enableRcon->hide();
    m_endByForce->hide();
    connect(m_close, &QPushButton::clicked, this, &QDialog::close);
    connect(m_enableRcon, &QPushButton::clicked, this, &StopServerDialog::enableRemoteConsole);
    connect(m_endByForce, &QPushButton::clicked, this, [this] {
        m_endByForce->setEnabled(false);
        m_text->setText(QStringLiteral("Ending the server by force."));
        if (m_run)
            m_run->endByForce();
    });

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_text);
    layout->addWidget(buttons);

    connect(m_stop, &ServerStop::progress, m_text, &QLabel::setText);
    connect(m_stop, &ServerStop::finished, this, &StopServerDialog::onFinished);
    connect(&run, &ProcessRun::ended, this, [this] {
        m_text->setText(QStringLiteral("The server has ended (%1).").arg(m_run ? m_run->howItEnded() : QString()));
        m_endByForce->hide();
        m_enableRcon->hide();
        emit serverEnded();
    });
}

void StopServerDialog::start()
{
    open();
    m_stop->start();
}

void StopServerDialog::onFinished(ServerStop::Outcome outcome, const QString &reason)
{
    if (outcome == ServerStop::Outcome::Stopped)
        return;
    if (outcome == ServerStop::Outcome::RconNotEnabled)
        m_enableRcon->show();
    offerForcedEnd(reason);
}

void StopServerDialog::offerForcedEnd(const QString &reason)
{
    m_text->setText(reason + QStringLiteral("\n\n") + forcedEndWarning());
    m_endByForce->show();
}

void StopServerDialog::enableRemoteConsole()
{
    m_enableRcon->setEnabled(false);
    auto *file = new IniHandler(serverSettingsFilePath(serverConfigFolderPath(m_installDir)), this);
    // Read and written as the game settings screen does, its own sections kept as they were.
    file->load(hiddenSettingsSections(), this, [this, file](const std::optional<QString> &loadError) {
        if (loadError) {
            file->deleteLater();
            return m_text->setText(QStringLiteral("GameUserSettings.ini cannot be read: %1").arg(*loadError));
        }
        enableRcon(file->config(), kDefaultRconPort, generatedAdminPassword());
        file->save(this, [this, file](const std::optional<QString> &saveError) {
            file->deleteLater();
            m_text->setText(saveError ? QStringLiteral("GameUserSettings.ini cannot be saved: %1").arg(*saveError)
                                      : QStringLiteral("RCON is enabled in GameUserSettings.ini on port %1. It takes "
                                                       "effect when the server starts next; this run can only be "
                                                       "ended by force.\n\n%2")
                                            .arg(kDefaultRconPort)
                                            .arg(forcedEndWarning()));
        });
    });
}
