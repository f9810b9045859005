// The home screen's world backups: the restore of one, and the regular
// backups a server's launch asks for.
#include "app/home_page.h"
#include "app/restore_backup_dialog.h"
#include "hosting/world_backup_launch.h"
#include "server/server_command_line.h"

void MyHomePage::_showRestoreDialog()
{
    const std::string installDir = effectiveInstallDir(_appInstallDir, _commandPath);
    if (_isServerRunningIn(installDir, ServerRunningDialog::Asked::RestoreBackup))
        return;
    (new RestoreBackupDialog(*_processes, installDir, this))->show();
}
