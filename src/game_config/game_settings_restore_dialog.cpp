#include "game_config/game_settings_restore_dialog.h"

#include "platform/duration_text.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

GameSettingsRestoreDialog::GameSettingsRestoreDialog(const QList<SettingsBackups::Backup> &backups, bool unsavedEdits,
                                                     QWidget *parent)
    : QDialog(parent), m_list(new QListWidget(this))
{
    setObjectName(QStringLiteral("restoreDialog"));
    setWindowTitle(tr("Restore a backup"));
    auto *layout = new QVBoxLayout(this);
    QString text = backups.isEmpty() ? tr("There are no backups yet: one is kept each time a save "
                                          "replaces the file.")
                                     : tr("Each save kept the file it replaced. Choose the version to "
                                          "bring back; the file as it is now is kept as a backup first.");
    if (unsavedEdits && !backups.isEmpty())
        text += tr(" Your unsaved edits will be lost.");
    auto *explanation = new QLabel(text, this);
    explanation->setWordWrap(true);
    layout->addWidget(explanation);

    const QLocale locale;
    for (const SettingsBackups::Backup &backup : backups) {
        auto *item = new QListWidgetItem(QStringLiteral("%1    %2")
                                             .arg(dateTimeText(backup.takenAt),
                                                  locale.formattedDataSize(backup.size)),
                                         m_list);
        item->setData(Qt::UserRole, backup.path);
    }
    if (m_list->count() > 0)
        m_list->setCurrentRow(0);
    layout->addWidget(m_list);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Cancel, this);
    m_restore = buttons->addButton(tr("Restore"), QDialogButtonBox::AcceptRole);
    m_restore->setEnabled(m_list->count() > 0);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        const QListWidgetItem *item = m_list->currentItem();
        if (!item)
            return;
        emit restoreChosen(item->data(Qt::UserRole).toString());
        accept();
    });
    resize(480, 360);
}
