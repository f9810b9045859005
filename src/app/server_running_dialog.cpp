#include "app/server_running_dialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QString whyStop(ServerRunningDialog::Asked asked)
{
    switch (asked) {
    case ServerRunningDialog::Asked::RunServer:
        return ServerRunningDialog::tr(
            "Only one server can run from an install directory: stop it before you start it again.");
    case ServerRunningDialog::Asked::InstallServer:
        return ServerRunningDialog::tr(
            "SteamCMD would replace the files of the running server: stop it before you install or "
            "update the server.");
    case ServerRunningDialog::Asked::RestoreBackup:
        return ServerRunningDialog::tr(
            "The running server writes its world as it runs and when it stops: stop it before you "
            "restore a backup of the world.");
    }
    return {};
}

}  // namespace

ServerRunningDialog::ServerRunningDialog(const QString &installDir, const QString &runningSince, Asked asked,
                                         QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("serverRunningDialog"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(tr("Server Already Running"));
    const QString running = tr("A server started from %1 is running (since %2).").arg(installDir, runningSince);
    const QString why = whyStop(asked);
    auto *text = new QLabel(running + QStringLiteral("\n\n") + why, this);
    text->setWordWrap(true);
    text->setMinimumWidth(420);

    auto *buttons = new QDialogButtonBox(this);
    QPushButton *stop = buttons->addButton(tr("Stop"), QDialogButtonBox::ActionRole);
    QPushButton *followLog = buttons->addButton(tr("Follow Log"), QDialogButtonBox::ActionRole);
    QPushButton *closeButton = buttons->addButton(tr("Close"), QDialogButtonBox::RejectRole);
    closeButton->setDefault(true);
    connect(stop, &QPushButton::clicked, this, [this] {
        close();
        emit stopRequested();
    });
    connect(followLog, &QPushButton::clicked, this, [this] {
        close();
        emit followLogRequested();
    });
    connect(closeButton, &QPushButton::clicked, this, &QDialog::close);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(text);
    layout->addWidget(buttons);
}
