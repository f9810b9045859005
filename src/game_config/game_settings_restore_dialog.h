#pragma once

#include "ini_file/settings_backups.h"

#include <QDialog>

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
