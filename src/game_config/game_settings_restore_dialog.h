#pragma once

#include "ini_file/settings_backups.h"

#include <QDialog>

#include <functional>
#include <string>

class GuardBanner;
class QListWidget;
class QPushButton;

// Lists the backups of the settings file with their dates, newest first, and
// reports the one the user chooses to restore.
class GameSettingsRestoreDialog final : public QDialog {
    Q_OBJECT

public:
    GameSettingsRestoreDialog(const QList<SettingsBackups::Backup> &backups, bool unsavedEdits,
                              QWidget *parent = nullptr);

    QListWidget *list() const { return m_list; }
    QPushButton *restoreButton() const { return m_restore; }

signals:
    void restoreChosen(const QString &backupPath);

private:
    QListWidget *m_list;
    QPushButton *m_restore;
};

// Restore… of a settings screen: offers the backups of the file at `filePath`
// and restores the chosen one off the UI thread, then calls `restored` (to read
// the file again), or says in `banner` under `warning` why it was not restored.
// Nothing runs once `screen` has gone.
void offerBackupRestore(QWidget &screen, const std::string &filePath, bool unsavedEdits, GuardBanner &banner,
                        const QString &warning, std::function<void()> restored);
