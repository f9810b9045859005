#include "server/periodic_backup.h"

#include "platform/byte_size.h"
#include "server/activity_history.h"
#include "server/process_run.h"
#include "platform/clock.h"
#include "server/world_backup.h"

#include <QFileInfo>

namespace {

bool mayStillRun(const ProcessRun &run) { return run.isRunning() || run.state() == ProcessRun::State::Starting; }

}  // namespace

PeriodicBackup::PeriodicBackup(ProcessRun &run, std::string installDir, Options options, ActivityHistory &history,
                               Clock &clock, QObject *parent)
    : QObject(parent), m_run(&run), m_installDir(std::move(installDir)), m_options(options), m_history(history),
      m_clock(clock)
{
    m_options.save.saveOnly = true;
    if (mayStillRun(run))
        awaitNextRound();
}

// Timed from when the round before came due, not from its end: a round still
// under way when the next comes due makes backUpNow leave that one out.
void PeriodicBackup::awaitNextRound()
{
    m_nextRound = m_clock.now() + m_options.interval;
    m_clock.callAt(*m_nextRound, this, [this] {
        // A run that has ended has no more rounds.
        if (!m_run || !mayStillRun(*m_run))
            return;
        backUpNow();
        awaitNextRound();
    });
}

std::optional<std::chrono::system_clock::time_point> PeriodicBackup::nextRound() const
{
    if (!m_run || !mayStillRun(*m_run))
        return std::nullopt;
    return m_nextRound;
}

void PeriodicBackup::backUpNow()
{
    if (isBusy() || !m_run || !m_run->isRunning())
        return;
    m_save = new ServerStop(*m_run, m_installDir, m_options.save, this);
    connect(m_save, &ServerStop::finished, this, &PeriodicBackup::saved);
    m_save->start();
}

void PeriodicBackup::saved(const ServerStop::End &end)
{
    m_save->deleteLater();
    m_save = nullptr;
    if (!end || end.value() != ServerStop::Ending::Saved) {
        const QString why = end ? tr("The server ended before its world was saved.") : end.failure().reason;
        return endRound(Failure{why}, tr("The world was not backed up, as its save was not confirmed: %1").arg(why));
    }
    m_backup = new WorldBackup(m_installDir, m_options.limits, BackupKind::Regular, m_clock, this);
    connect(m_backup, &WorldBackup::finished, this, &PeriodicBackup::backedUp);
    m_backup->start();
}

void PeriodicBackup::backedUp(const Result<QString> &archivePath)
{
    const QStringList notes = m_backup->notes();
    m_backup->deleteLater();
    m_backup = nullptr;
    if (!archivePath)
        return endRound(archivePath, tr("The world was saved but not backed up: %1").arg(archivePath.failure().reason));
    const QFileInfo archive(archivePath.value());
    QString recorded =
        tr("Saved and backed up the world to %1 (%2).").arg(archive.fileName(), byteSizeText(archive.size()));
    for (const QString &note : notes)
        recorded += QLatin1Char(' ') + note;
    endRound(archivePath, recorded);
}

void PeriodicBackup::endRound(const Result<QString> &archivePath, const QString &recorded)
{
    m_history.record(m_installDir, tr("Backup"), recorded, m_clock.nowAsDateTime());
    emit roundFinished(archivePath);
}
