// The home screen's server launch: the notice dialog, and the start it shows in its console.
#include "app/home_page.h"
#include "hosting/server_start.h"
#include "platform/native_path.h"
#include "preferences/run_server_notice.h"
#include "server/server_command_line.h"

#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

void MyHomePage::_showRunServerDialog()
{
    const std::string installDir = effectiveInstallDir(_appInstallDir, _commandPath);
    if (const std::optional<WorkflowRefusal> refused = _serverStart->refusal(installDir))
        return _showRefusal(*refused, ServerRunningDialog::Asked::RunServer, tr("Run Server"));
    if (_settingsService && runServerNoticeHidden(_settingsService->store(), _serverId))
        return _runServer();
    const std::int64_t gamePort = _settingsService ? _settingsService->server(_serverId).gamePort() : defaultGamePort;
    auto *dialog = new QDialog(this);
    dialog->setObjectName(QStringLiteral("runServerDialog"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowTitle(tr("サーバーを起動する前の注意"));

    auto *text =
        new QLabel(tr("インターネットから参加してもらうには、ルーターでこの PC へのポート開放（UDP %1）が必要です。\n")
                       .arg(gamePort));
    text->setWordWrap(true);
    auto *body = new QScrollArea(dialog);
    body->setWidget(text);
    body->setWidgetResizable(true);
    body->setFrameShape(QFrame::NoFrame);
    // Sized for the whole notice, so that it reads without a scroll bar.
    constexpr int kNoticeWidth = 480;
    body->setMinimumSize(kNoticeWidth, text->heightForWidth(kNoticeWidth));

    auto *dontShowAgain = new QCheckBox(tr("Don't show this again"), dialog);
    dontShowAgain->setObjectName(QStringLiteral("dontShowAgain"));
    dontShowAgain->setToolTip(tr("For this server; Settings can show it again."));

    auto *buttons = new QDialogButtonBox(dialog);
    QPushButton *run = buttons->addButton(tr("Run Server"), QDialogButtonBox::AcceptRole);
    run->setEnabled(!_isChosenServerInstalling());
    connect(run, &QPushButton::clicked, this, [this, dialog, dontShowAgain] {
        // Kept only when the host went on: a cancelled notice changes nothing.
        if (dontShowAgain->isChecked() && _settingsService)
            setRunServerNoticeHidden(_settingsService->store(), _serverId, true);
        dialog->close();
        _runServer();
    });
    // Cancel, Escape and the window's close button leave it without starting anything.
    buttons->addButton(QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);

    auto *layout = new QVBoxLayout(dialog);
    layout->addWidget(body);
    layout->addWidget(dontShowAgain);
    layout->addWidget(buttons);
    dialog->open();
}

void MyHomePage::_showNoServerInstalled(const QString &why)
{
    auto *box = new QMessageBox(QMessageBox::Information, tr("Run Server"), why, QMessageBox::Cancel, this);
    box->setObjectName(QStringLiteral("noServerInstalledDialog"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    QPushButton *install = box->addButton(tr("Install Server"), QMessageBox::AcceptRole);
    install->setEnabled(!_isInstalling);
    connect(install, &QPushButton::clicked, this, &MyHomePage::_runSteamCMD);
    box->open();
}

void MyHomePage::_runServer()
{
    // A server may have been started, or a restore begun, from elsewhere while the notice was open.
    const std::string installDir = effectiveInstallDir(_appInstallDir, _commandPath);
    if (const std::optional<WorkflowRefusal> refused = _serverStart->refusal(installDir))
        return _showRefusal(*refused, ServerRunningDialog::Asked::RunServer, tr("Run Server"));
    _appInstallDir = installDir;
    _serverStart->start({_appInstallDir, _commandPath, _serverStopLimits},
                        _settingsService ? &*_settingsService : nullptr, _serverId);
}
