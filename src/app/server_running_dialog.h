#pragma once

#include <QDialog>

class QString;

// Said instead of starting a server, or SteamCMD, in an install directory
// whose server already runs: a second server could not open its ports and
// SteamCMD would replace the files under the running one. Offers the running
// server's Stop and Follow Log.
class ServerRunningDialog final : public QDialog {
    Q_OBJECT

public:
    enum class Asked { RunServer, InstallServer, RestoreBackup };

    ServerRunningDialog(const QString &installDir, const QString &runningSince, Asked asked, QWidget *parent);

signals:
    void stopRequested();
    void followLogRequested();
};
