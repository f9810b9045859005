#include "server/process_registry.h"

#include "platform/native_path.h"
#include "server/activity_history.h"
#include "server/install_dir_key.h"
#include "server/process_run.h"
#include "server/server_log_location.h"
#include "server/server_owner.h"
#include "server/server_schedule.h"

#include <QFileInfo>

#include <algorithm>

namespace {

// Where a server's log is read from. A server just started writes its lines
// after where the log stands now. A server found running has already written
// whether it became ready: the game begins a new log at each start, so a log
// written to since the process started is read from its beginning.
FilePosition serverLogStart(const ProcessRun &run, const std::string &installDir)
{
    const QString log = nativePath(serverLogFilePath(installDir));
    if (run.isAdopted() && QFileInfo(log).lastModified() >= run.startedAt())
        return {};
    return FilePosition::of(log);
}

}  // namespace

ProcessRegistry::ProcessRegistry(QObject *parent, ActivityHistory *history)
    : QObject(parent), m_history(history ? history : new ActivityHistory({}, this)), m_clock(&systemClock())
{
}

ProcessRegistry::~ProcessRegistry()
{
    // A restore cut short by the quit lets go of its world as the children
    // go: what waits for that (a start, a server to follow) would act on a
    // registry half gone, so the owners say nothing from here on.
    for (ServerOwner *server : std::as_const(m_owners))
        server->blockSignals(true);
}

int ProcessRegistry::add(ProcessRun *run, Kind kind, const std::string &installDir, const QString &reason)
{
    Entry entry;
    entry.id = m_nextId++;
    entry.kind = kind;
    entry.installDir = installDir;
    entry.run = run;
    entry.startedAt = run->startedAt();
    if (kind == Kind::Server) {
        entry.logStart = serverLogStart(*run, installDir);
        entry.name = m_launches.value(installDirKey(installDir)).name;
    }
    m_entries.append(entry);
    forgetOldEndedRuns();
    const int id = entry.id;
    connect(run, &ProcessRun::stateChanged, this, [this, id] { update(id); });
    if (kind == Kind::Server) {
        ServerOwner &server = owner(installDir);
        const bool restarted = server.state() == ServerState::WaitingToRestart;
        server.followRun(*run, m_entries.last().logStart, restarted ? tr("Started again after a crash.") : reason);
        if (const auto started = m_launches.value(installDirKey(installDir)).started)
            started(server, *run);
    } else if (!installDir.empty()) {
        owner(installDir).followUpdate(*run);
    }
    update(id);
    return id;
}

void ProcessRegistry::describe(int id, const QString &startedWith)
{
    if (Entry *entry = find(id)) {
        entry->startedWith = startedWith;
        emit changed();
    }
}

void ProcessRegistry::forgetOldEndedRuns()
{
    qsizetype ended = std::count_if(m_entries.cbegin(), m_entries.cend(), [](const Entry &e) { return !e.running; });
    for (auto entry = m_entries.begin(); ended > kKeptEndedRuns && entry != m_entries.end();) {
        if (entry->running) {
            ++entry;
            continue;
        }
        entry = m_entries.erase(entry);
        --ended;
    }
}

const ProcessRegistry::Entry *ProcessRegistry::entry(int id) const
{
    return const_cast<ProcessRegistry *>(this)->find(id);
}

ProcessRegistry::Entry *ProcessRegistry::find(int id)
{
    for (Entry &entry : m_entries) {
        if (entry.id == id)
            return &entry;
    }
    return nullptr;
}

ServerStop *ProcessRegistry::stopServer(int id, ServerStop::Limits limits)
{
    Entry *entry = find(id);
    if (!entry || !entry->run || !entry->running || entry->kind != Kind::Server)
        return nullptr;
    if (ServerStop *underWay = entry->run->findChild<ServerStop *>(QString(), Qt::FindDirectChildrenOnly);
        underWay && !underWay->isFinished())
        return underWay;
    // A child of the run: it goes with the run, and no screen's end ends it.
    auto *stop = new ServerStop(*entry->run, entry->installDir, limits, entry->run);
    entry->stopFailure.clear();
    owner(entry->installDir).stopBegan();
    connect(stop, &ServerStop::progress, this, [this, id](const QString &step) {
        if (Entry *stopped = find(id)) {
            stopped->stopStep = step;
            emit changed();
        }
    });
    connect(stop, &ServerStop::finished, this, [this, id, stop](const ServerStop::End &end) {
        stop->deleteLater();
        if (Entry *stopped = find(id)) {
            stopped->stopStep.clear();
            if (!end) {
                stopped->stopFailure = end.failure().reason;
                owner(stopped->installDir).stopFailed(end.failure().reason);
            }
            emit changed();
        }
    });
    // Started from the event loop, so that the caller hears all of it.
    QMetaObject::invokeMethod(stop, &ServerStop::start, Qt::QueuedConnection);
    return stop;
}

bool ProcessRegistry::hasRunning() const
{
    return std::any_of(m_entries.begin(), m_entries.end(), [](const Entry &entry) { return entry.running; });
}

bool ProcessRegistry::isSteamCmdRunning() const
{
    return std::any_of(m_entries.begin(), m_entries.end(),
                       [](const Entry &entry) { return entry.running && entry.kind == Kind::SteamCmd; });
}

QList<int> ProcessRegistry::runningServers() const
{
    QList<int> ids;
    for (const Entry &entry : m_entries) {
        if (entry.running && entry.kind == Kind::Server)
            ids.append(entry.id);
    }
    return ids;
}

const ProcessRegistry::Entry *ProcessRegistry::runningServerIn(const std::string &installDir) const
{
    const QString wanted = installDirKey(installDir);
    for (const Entry &entry : m_entries) {
        if (entry.running && entry.kind == Kind::Server && entry.run && installDirKey(entry.installDir) == wanted)
            return &entry;
    }
    return nullptr;
}

const ServerOwner *ProcessRegistry::ownerOf(const std::string &installDir) const
{
    return m_owners.value(installDirKey(installDir));
}

ServerOwner &ProcessRegistry::owner(const std::string &installDir)
{
    const QString key = installDirKey(installDir);
    ServerOwner *&server = m_owners[key];
    if (!server) {
        server = new ServerOwner(installDir, *m_history, *m_clock, this);
        connect(server, &ServerOwner::stateChanged, this, &ProcessRegistry::changed);
        connect(server, &ServerOwner::restartDue, this, [this, key] { restart(key); });
        connect(server, &ServerOwner::updateStatusChanged, this, &ProcessRegistry::changed);
        connect(server, &ServerOwner::noticeChanged, this, &ProcessRegistry::changed);
        connect(server, &ServerOwner::worldHoldChanged, this, &ProcessRegistry::changed);
        connect(server, &ServerOwner::notable, this, [this, installDir](NotableKind kind, const QString &detail) {
            emit notable(installDir, kind, detail);
        });
    }
    return *server;
}

int ProcessRegistry::addServer(ProcessRun *run, const std::string &installDir, ServerLaunch launch)
{
    ServerOwner &server = owner(installDir);
    server.setRestartAfterCrash(launch.restartAfterCrash && launch.start);
    server.setSteamCmdDirectory(launch.steamCmdDirectory, launch.checkForUpdates);
    if (launch.updateCheckInterval)
        server.setUpdateCheckInterval(*launch.updateCheckInterval);
    if (launch.crashRestartLimits)
        server.setRestartLimits(*launch.crashRestartLimits);
    const QString startedWith = launch.startedWith;
    backUpWhileRunning(*run, installDir, launch);
    m_launches.insert(installDirKey(installDir), std::move(launch));
    const int id = add(run, Kind::Server, installDir);
    // Before the run is described, so that its row reads its schedule with the rest.
    schedule(installDir, m_launches.value(installDirKey(installDir)));
    describe(id, startedWith);
    return id;
}

void ProcessRegistry::schedule(const std::string &installDir, const ServerLaunch &launch)
{
    const QString key = installDirKey(installDir);
    ServerSchedule *schedule = m_schedules.value(key);
    if (!schedule && launch.restartTimes.empty() && !launch.automaticUpdates)
        return;
    if (!schedule)
        schedule = m_schedules[key] = new ServerSchedule(*this, installDir, *m_clock, this);
    schedule->setRestartTimes(launch.restartTimes);
    schedule->setAutomaticUpdates(launch.automaticUpdates && launch.update);
}

BackupLimits ProcessRegistry::backupLimitsOf(const std::string &installDir) const
{
    return m_launches.value(installDirKey(installDir)).backups.limits;
}

const ServerSchedule *ProcessRegistry::scheduleOf(const std::string &installDir) const
{
    return m_schedules.value(installDirKey(installDir));
}

const PeriodicBackup *ProcessRegistry::backupsOf(const std::string &installDir) const
{
    return m_backups.value(installDirKey(installDir)).data();
}

Result<std::unique_ptr<WorldHold>> ProcessRegistry::beginRestore(const std::string &installDir)
{
    if (const std::optional<QString> refusal = restoreRefusal(installDir))
        return Failure{*refusal};
    return owner(installDir).beginRestore();
}

std::optional<QString> ProcessRegistry::restoreRefusal(const std::string &installDir) const
{
    const ServerOwner *server = ownerOf(installDir);
    if (!server)
        return std::nullopt;
    if (std::optional<QString> refusal = server->restoreRefusal())
        return refusal;
    // Whatever its time: once begun, a planned restart stops, backs up,
    // perhaps updates and starts the server by itself. One that has not begun
    // never comes due during a restore, as a schedule begins a restart only
    // while the server runs, which a restore refuses.
    if (const ServerSchedule *schedule = scheduleOf(installDir); schedule && schedule->planned())
        return tr("A planned restart of the server in %1 is under way: it saves, backs up and perhaps updates the "
                  "server and starts it again. Restore a backup once it has ended.")
            .arg(QString::fromStdString(installDir));
    return std::nullopt;
}

bool ProcessRegistry::startAgain(const std::string &installDir, const QString &reason)
{
    const ServerLaunch launch = m_launches.value(installDirKey(installDir));
    if (!launch.start || runningServerIn(installDir) || owner(installDir).isWorldHeld())
        return false;
    ProcessRun *run = launch.start();
    if (!run)
        return false;
    backUpWhileRunning(*run, installDir, launch);
    describe(add(run, Kind::Server, installDir, reason), launch.startedWith);
    return true;
}

ProcessRun *ProcessRegistry::startUpdate(const std::string &installDir)
{
    const ServerLaunch launch = m_launches.value(installDirKey(installDir));
    if (!launch.update || runningServerIn(installDir) || owner(installDir).isWorldHeld())
        return nullptr;
    ProcessRun *run = launch.update();
    if (run)
        add(run, Kind::SteamCmd, installDir);
    return run;
}

void ProcessRegistry::restart(const QString &installDirKey)
{
    ServerOwner *server = m_owners.value(installDirKey);
    if (server && !startAgain(server->installDir(), {}))
        server->cancelRestart();
}

void ProcessRegistry::backUpWhileRunning(ProcessRun &run, const std::string &installDir, const ServerLaunch &launch)
{
    if (!launch.worldBackups)
        return;
    // A child of the run: its rounds end with it.
    auto *backups = new PeriodicBackup(run, installDir, launch.backups, *m_history, *m_clock, &run);
    m_backups.insert(installDirKey(installDir), backups);
    connect(backups, &PeriodicBackup::roundFinished, this, [this, installDir](const Result<QString> &archive) {
        if (!archive)
            owner(installDir).announce(NotableKind::BackupFailed, archive.failure().reason);
    });
}

ProcessRun *ProcessRegistry::serverRunningIn(const std::string &installDir) const
{
    const Entry *entry = runningServerIn(installDir);
    return entry ? entry->run.data() : nullptr;
}

void ProcessRegistry::update(int id)
{
    for (Entry &entry : m_entries) {
        if (entry.id != id || !entry.run)
            continue;
        const ProcessRun &run = *entry.run;
        entry.running = run.isRunning() || run.state() == ProcessRun::State::Starting;
        entry.stopping = run.state() == ProcessRun::State::Stopping;
        if (!run.isRunning())
            entry.stopFailure.clear();
        if (run.state() == ProcessRun::State::Ended) {
            entry.endedAt = run.endedAt();
            entry.outcome = run.howItEnded();
        } else if (run.state() == ProcessRun::State::FailedToStart) {
            entry.endedAt = run.endedAt();
            entry.outcome = run.startError();
        }
    }
    emit changed();
}
