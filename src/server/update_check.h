#pragma once

#include "platform/failure.h"

#include <QObject>
#include <QString>

#include <chrono>
#include <optional>
#include <string>

class ProcessRun;
class QTimer;

// Asks Steam, through SteamCMD, which build of the dedicated server it offers
// now, and reads which one is installed: after SteamCMD's cached app
// information is removed, as a stale cache hides new builds. Ends once, with
// both builds or why not; it deletes itself after that.
class UpdateCheck final : public QObject {
    Q_OBJECT

public:
    struct Builds {
        // Nothing when the app manifest names no build.
        std::optional<std::string> installedBuild;
        std::string latestBuild;

        // Only a public build newer than a known installed one is an update.
        bool updateAvailable() const;
    };

    // SteamCMD may take this long to log in and print; past it, it is ended.
    static constexpr std::chrono::minutes kTimeLimit{5};
    // Far above what app_info_print writes for one application.
    static constexpr qsizetype kMaxOutput = qsizetype(8) << 20;

    UpdateCheck(std::string steamCmdDirectory, std::string installDir, QObject *parent = nullptr);

    void start();

signals:
    // Both builds, or why the check could not tell which build Steam offers.
    void finished(const Result<UpdateCheck::Builds> &builds);

private:
    void steamCmdEnded();
    void finish(const Result<Builds> &builds);

    std::string m_steamCmdDirectory;
    std::string m_installDir;
    ProcessRun *m_run = nullptr;
    QTimer *m_deadline;
    QByteArray m_output;
    bool m_outputCut = false;
    std::optional<std::string> m_installedBuild;
    bool m_finished = false;
};

// The build of the dedicated server installed in `installDir`, from its app manifest; nothing when none can be read.
std::optional<std::string> readInstalledBuild(const std::string &installDir);
