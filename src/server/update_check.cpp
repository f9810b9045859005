#include "server/update_check.h"

#include "platform/duration_text.h"
#include "platform/native_path.h"
#include "server/process_run.h"
#include "server/steam_build_ids.h"
#include "server/steamcmd_command_line.h"

#include <QFile>
#include <QTimer>

namespace {

// An app manifest is a few KB; a larger file is not one.
constexpr qint64 kMaxManifestSize = 1 << 20;

// The last line SteamCMD wrote, to say what it did instead.
QString lastLine(const QByteArray &output)
{
    const QList<QByteArray> lines = output.trimmed().split('\n');
    return QString::fromUtf8(lines.isEmpty() ? QByteArray() : lines.last().trimmed()).left(120);
}

}  // namespace

bool UpdateCheck::Builds::updateAvailable() const
{
    return installedBuild && isNewerBuild(latestBuild, *installedBuild);
}

std::optional<std::string> readInstalledBuild(const std::string &installDir)
{
    QFile manifest(nativePath(appManifestPath(installDir, dedicatedServerAppId)));
    if (!manifest.open(QIODevice::ReadOnly) || manifest.size() > kMaxManifestSize)
        return std::nullopt;
    return installedBuildId(manifest.readAll().toStdString());
}

UpdateCheck::UpdateCheck(std::string steamCmdDirectory, std::string installDir, QObject *parent)
    : QObject(parent), m_steamCmdDirectory(std::move(steamCmdDirectory)), m_installDir(std::move(installDir)),
      m_deadline(new QTimer(this))
{
    m_deadline->setSingleShot(true);
    connect(m_deadline, &QTimer::timeout, this, [this] {
        if (m_run)
            m_run->endByForce();
        finish(Failure{tr("SteamCMD did not tell the latest build within %1.").arg(durationText(kTimeLimit))});
    });
}

void UpdateCheck::start()
{
    m_installedBuild = readInstalledBuild(m_installDir);
    const QString cache = nativePath(steamCmdAppInfoCache(m_steamCmdDirectory));
    if (QFile::exists(cache) && !QFile::remove(cache))
        return finish(Failure{tr("SteamCMD's cached app information (%1) cannot be removed, so it could hide a "
                                 "new build.")
                                  .arg(cache)});
    m_run = new ProcessRun(steamCmdAppInfoCommandLine(steamCmdExecutable(m_steamCmdDirectory)));
    m_run->setParent(this);
    connect(m_run, &ProcessRun::outputArrived, this, [this](const QByteArray &chunk) {
        const qsizetype room = kMaxOutput - m_output.size();
        m_outputCut = m_outputCut || chunk.size() > room;
        m_output += chunk.first(std::min(room, chunk.size()));
    });
    connect(m_run, &ProcessRun::ended, this, &UpdateCheck::steamCmdEnded);
    m_deadline->start(kTimeLimit);
    m_run->start();
}

void UpdateCheck::steamCmdEnded()
{
    if (m_run->state() == ProcessRun::State::FailedToStart)
        return finish(Failure{tr("SteamCMD could not be started: %1").arg(m_run->startError())});
    const std::optional<std::string> latestBuild =
        publicBuildId(std::string_view(m_output.constData(), m_output.size()), dedicatedServerAppId);
    if (!latestBuild)
        return finish(Failure{tr("SteamCMD named no public build of the server (%1; its last line: \"%2\").")
                                  .arg(m_run->howItEnded(), lastLine(m_output))});
    finish(Builds{m_installedBuild, *latestBuild});
}

void UpdateCheck::finish(const Result<Builds> &builds)
{
    if (m_finished)
        return;
    m_finished = true;
    m_deadline->stop();
    emit finished(builds);
    deleteLater();
}
