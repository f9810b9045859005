#include "app/restore_backup_dialog.h"

#include "platform/background_work.h"
#include "platform/byte_size.h"
#include "server/process_registry.h"
#include "server/server_owner.h"
#include "server/world_backup_list.h"
#include "server/world_restore.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

constexpr int kPathRole = Qt::UserRole;
// Said while the list is read; replaced by the list, or by why it is empty.
QString readingBackups() { return RestoreBackupDialog::tr("Reading the backups…"); }

}  // namespace

RestoreBackupDialog::RestoreBackupDialog(ProcessRegistry &processes, std::string installDir, QWidget *parent)
    : QDialog(parent), m_processes(processes), m_installDir(std::move(installDir)), m_backups(new QTreeWidget(this)),
      m_status(new QLabel(this)), m_serverRuns(new QLabel(this)), m_restore(new QPushButton(tr("Restore"), this))
{
    setObjectName(QStringLiteral("restoreBackupDialog"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(tr("Restore the World: %1").arg(QString::fromStdString(m_installDir)));
    setupLayout();
    connect(m_restore, &QPushButton::clicked, this, &RestoreBackupDialog::confirmRestore);
    connect(m_backups, &QTreeWidget::itemSelectionChanged, this, &RestoreBackupDialog::showState);
    connect(&m_processes, &ProcessRegistry::changed, this, &RestoreBackupDialog::showState);
    loadBackups(readingBackups());
}

void RestoreBackupDialog::setupLayout()
{
    resize(640, 360);
    m_backups->setObjectName(QStringLiteral("backupList"));
    m_backups->setHeaderLabels({tr("Made"), tr("Size"), tr("Maps")});
    m_backups->setRootIsDecorated(false);
    m_backups->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_status->setObjectName(QStringLiteral("restoreStatus"));
    m_status->setWordWrap(true);
    m_status->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_serverRuns->setObjectName(QStringLiteral("serverRunsNotice"));
    m_serverRuns->setStyleSheet(QStringLiteral("color: #c62828;"));
    m_serverRuns->hide();
    m_restore->setObjectName(QStringLiteral("restoreButton"));
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    buttons->addButton(m_restore, QDialogButtonBox::ActionRole);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::close);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(tr("The current world is backed up before a backup takes its place, so "
                                    "a restore can be undone by another."),
                                 this));
    layout->addWidget(m_backups);
    layout->addWidget(m_status);
    layout->addWidget(m_serverRuns);
    layout->addWidget(buttons);
}

void RestoreBackupDialog::loadBackups(const QString &saying)
{
    m_status->setText(saying);
    runInBackground(
        this, [installDir = m_installDir] { return worldBackupsOf(installDir); },
        [this](const QList<WorldBackupInfo> &backups) {
            m_backups->clear();
            for (const WorldBackupInfo &backup : backups) {
                auto *item =
                    new QTreeWidgetItem(m_backups, {QLocale().toString(backup.made, QLocale::ShortFormat),
                                                    byteSizeText(backup.size), backup.maps.join(QStringLiteral(", "))});
                item->setData(0, kPathRole, backup.path);
                item->setToolTip(0, backup.path);
            }
            if (!backups.isEmpty())
                m_backups->setCurrentItem(m_backups->topLevelItem(0));
            if (backups.isEmpty())
                m_status->setText(tr("This server's world has no backups yet."));
            else if (m_status->text() == readingBackups())
                m_status->clear();
            showState();
        });
}

void RestoreBackupDialog::showState()
{
    // While this dialog's own restore runs, the status line says how far it is.
    const std::optional<QString> refusal = m_restoring ? std::nullopt : m_processes.restoreRefusal(m_installDir);
    m_restore->setEnabled(!m_restoring && !refusal && m_backups->currentItem());
    m_serverRuns->setText(refusal.value_or(QString()));
    m_serverRuns->setVisible(refusal.has_value());
}

void RestoreBackupDialog::confirmRestore()
{
    const QTreeWidgetItem *chosen = m_backups->currentItem();
    if (m_restoring || !chosen || m_confirmation)
        return;
    m_confirmation = new QMessageBox(QMessageBox::Question, tr("Restore the World"),
                                     tr("Replace the world of %1 with the backup of %2? The current world is backed "
                                        "up first.")
                                         .arg(QString::fromStdString(m_installDir), chosen->text(0)),
                                     QMessageBox::Cancel, this);
    m_confirmation->setObjectName(QStringLiteral("restoreConfirmation"));
    m_confirmation->setAttribute(Qt::WA_DeleteOnClose);
    QPushButton *replace = m_confirmation->addButton(tr("Replace the World"), QMessageBox::AcceptRole);
    replace->setObjectName(QStringLiteral("replaceWorldButton"));
    // A world replaced by a slip of the Enter key is lost until another restore.
    m_confirmation->setDefaultButton(QMessageBox::Cancel);
    m_confirmation->setEscapeButton(QMessageBox::Cancel);
    const QString archive = chosen->data(0, kPathRole).toString();
    connect(replace, &QPushButton::clicked, this, [this, archive] { restoreSelected(archive); });
    m_confirmation->open();
}

void RestoreBackupDialog::restoreSelected(const QString &archivePath)
{
    if (m_restoring)
        return;
    m_restoring = true;
    // The registry's: a restore half done when the dialog closes goes on to its end.
    auto *restore = new WorldRestore(m_processes, m_installDir, archivePath, &m_processes);
    connect(restore, &WorldRestore::finished, restore, &QObject::deleteLater);
    // Kept in the server's history, whether or not the dialog is still open.
    ServerOwner &owner = m_processes.owner(m_installDir);
    connect(restore, &WorldRestore::finished, &owner, [&owner](const Result<QString> &restored) {
        owner.note(tr("Restore"), textOf(restored), false);
        if (restored)
            owner.announce(NotableKind::RestoreDone, restored.value());
    });
    connect(restore, &WorldRestore::progress, this, [this](const QString &step) { m_status->setText(step); });
    connect(restore, &WorldRestore::finished, this, [this](const Result<QString> &restored) {
        m_restoring = false;
        loadBackups(textOf(restored));
    });
    showState();
    // Asks the registry for the world at once: what it refuses is said in the status line.
    restore->start();
}
