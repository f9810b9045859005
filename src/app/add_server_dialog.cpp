/*
 * Builds the form for adding a server and hands out what was entered once it passes the checks. A
 * click on Add runs confirm, which takes one snapshot through values, has problem judge it, and
 * either shows the reason beside the directory field or closes the dialog and emits that same
 * snapshot. Nothing is stored or installed here; acting on the values is left to whoever receives
 * confirmed.
 */
#include "app/add_server_dialog.h"

#include "platform/native_path.h"
#include "settings_page/field_error_line.h"
#include "preferences/server_names.h"
#include "server/server_command_line.h"
#include "ui/directory_field.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

// m_error is built from m_installDir's line edit, so the header must keep m_installDir declared
// before m_error: members are initialised in declaration order.
AddServerDialog::AddServerDialog(SettingsService settings, QWidget *parent)
    : QDialog(parent), m_settings(settings), m_name(new QLineEdit(this)), m_sessionName(new QLineEdit(this)),
      m_installDir(new DirectoryField(QStringLiteral("newServerInstallDirField"), tr("Install directory"), this)),
      m_installed(new QRadioButton(tr("A server is installed in this directory already"), this)),
      m_newInstall(new QRadioButton(tr("Install a new server into this directory"), this)),
      m_cluster(new QComboBox(this)),
      m_error(fieldErrorLine(QStringLiteral("newServerError"), m_installDir->lineEdit(), this))
{
    setObjectName(QStringLiteral("addServerDialog"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(tr("Add Server"));

    m_name->setObjectName(QStringLiteral("newServerNameField"));
    m_name->setPlaceholderText(tr("e.g. Ragnarok"));
    m_name->setToolTip(tr("Only Harbrix shows this name; players never see it."));
    m_sessionName->setObjectName(QStringLiteral("newServerSessionNameField"));
    m_sessionName->setPlaceholderText(tr("e.g. Ragnarok PvE – friends welcome"));
    m_sessionName->setToolTip(tr("The name players search for in the game's server list (SessionName)."));
    m_newInstall->setChecked(true);
    m_cluster->setObjectName(QStringLiteral("newServerClusterField"));
    // Carries no data, unlike the entries added below, which is how values tells no cluster from a
    // chosen server.
    m_cluster->addItem(tr("None"));
    for (const ServerId id : clusteredServers(settings))
        m_cluster->addItem(tr("The cluster of %1").arg(serverName(settings.server(id))), QVariant::fromValue(id));

    auto *form = new QFormLayout;
    form->addRow(tr("Name in Harbrix"), m_name);
    form->addRow(tr("Session name"), m_sessionName);
    form->addRow(tr("Install directory"), m_installDir);
    form->addRow(QString(), m_installed);
    form->addRow(QString(), m_newInstall);
    form->addRow(tr("Cluster"), m_cluster);

    auto *buttons = new QDialogButtonBox(this);
    QPushButton *add = buttons->addButton(tr("Add"), QDialogButtonBox::AcceptRole);
    buttons->addButton(tr("Cancel"), QDialogButtonBox::RejectRole);
    // Connected to confirm rather than accept, so a refused entry leaves the dialog open with its
    // text intact.
    connect(add, &QPushButton::clicked, this, &AddServerDialog::confirm);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // A refusal may rest on this choice, as with a missing executable, so switching it takes the
    // old message away.
    connect(m_installed, &QRadioButton::toggled, m_error, &QWidget::hide);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(m_error);
    layout->addWidget(buttons);
}

NewServerValues AddServerDialog::values() const
{
    NewServerValues values;
    values.name = m_name->text().trimmed().toStdString();
    values.sessionName = m_sessionName->text().trimmed().toStdString();
    values.installDir = m_installDir->lineEdit()->text().trimmed().toStdString();
    values.installed = m_installed->isChecked();
    // The None entry yields an invalid QVariant and leaves clusterOf empty.
    if (const QVariant server = m_cluster->currentData(); server.isValid())
        values.clusterOf = server.value<ServerId>();
    return values;
}

// The first problem found wins. Only the directory is judged: an empty name or session name
// passes.
std::optional<QString> AddServerDialog::problem(const NewServerValues &values) const
{
    // An empty directory would stand for SteamCMD's, which the first server has when it has none.
    if (values.installDir.empty())
        return tr("Enter the directory the server is (or is to be) installed in.");
    if (std::optional<QString> problem = installDirProblem(m_settings, values.installDir))
        return problem;
    // Asked only for an existing install; a new one may go into a directory that holds no server
    // yet.
    if (values.installed && !QFileInfo(nativePath(serverExecutable(values.installDir))).isFile())
        return tr("No server is installed in this directory: %1 is not there.")
            .arg(QStringLiteral("ShooterGame\\Binaries\\Win64\\ArkAscendedServer.exe"));
    return std::nullopt;
}

void AddServerDialog::confirm()
{
    const NewServerValues chosen = values();
    if (const std::optional<QString> why = problem(chosen)) {
        refuseEntry(*m_error, *m_installDir->lineEdit(), *why);
        // Taller for the refusal's lines, and for the hint that the directory field shows by now.
        return adjustSize();
    }
    // With WA_DeleteOnClose, accept leaves the deletion to the event loop, so the dialog still
    // exists for the emit, and receivers find it hidden already.
    accept();
    emit confirmed(chosen);
}
