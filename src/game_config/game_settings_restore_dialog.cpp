#include "game_config/game_settings_restore_dialog.h"

#include "ini_file/settings_file_restore.h"
#include "platform/background_work.h"
#include "platform/clock.h"
#include "platform/duration_text.h"
#include "platform/native_path.h"
#include "ui/guard_banner.h"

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
        auto *item = new QListWidgetItem(
            QStringLiteral("%1    %2").arg(dateTimeText(backup.takenAt), locale.formattedDataSize(backup.size)),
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

void offerBackupRestore(QWidget &screen, const std::string &filePath, bool unsavedEdits, GuardBanner &banner,
                        const QString &warning, std::function<void()> restored)
{
    const QString path = nativePath(filePath);
    auto *dialog = new GameSettingsRestoreDialog(SettingsBackups::list(path), unsavedEdits, &screen);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(
        dialog, &GameSettingsRestoreDialog::restoreChosen, &screen,
        [&screen, &banner, path, warning, restored = std::move(restored)](const QString &backupPath) {
            const auto restore = [path, backupPath, now = systemClock().nowAsDateTime()] {
                return restoreSettingsFile(path, backupPath, now);
            };
            runInBackground(&screen, restore, [&banner, warning, restored](const QString &error) {
                if (error.isEmpty())
                    return restored();
                banner.showWarning(
                    warning, GameSettingsRestoreDialog::tr("The backup was not restored: %1.").arg(error),
                    {{GameSettingsRestoreDialog::tr("Dismiss"), [&banner, warning] { banner.clearWarning(warning); }}});
            });
        });
    dialog->open();
}
