#pragma once

#include <QDialog>
#include <QPointer>

#include <string>

class ProcessRegistry;
class QLabel;
class QMessageBox;
class QPushButton;
class QTreeWidget;
class WorldRestore;

// "Restore…": the backups of a server's world, newest first, with their date,
// size and maps, and a Restore button that puts the chosen one in place of
// the world, once the host has confirmed it, while the server is stopped and
// nothing else holds its world (the button says why not otherwise). The
// restore belongs to the registry and goes on if the dialog closes; a closed
// dialog hears nothing of it.
class RestoreBackupDialog final : public QDialog {
    Q_OBJECT

public:
    RestoreBackupDialog(ProcessRegistry &processes, std::string installDir, QWidget *parent = nullptr);

private:
    void setupLayout();
    // `saying` goes in the status line while they are read, and stays when there are some.
    void loadBackups(const QString &saying);
    // Asks whether the chosen backup is to replace the world (Cancel is the default).
    void confirmRestore();
    void restoreSelected(const QString &archivePath);
    void showState();

    ProcessRegistry &m_processes;
    std::string m_installDir;
    QTreeWidget *m_backups;
    QLabel *m_status;
    QLabel *m_serverRuns;
    QPushButton *m_restore;
    bool m_restoring = false;
    QPointer<QMessageBox> m_confirmation;
};
