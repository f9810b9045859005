#include "server/process_registry.h"

#include "platform/native_path.h"
#include "server/process_run.h"
#include "server/server_log_location.h"

#include <QDir>

namespace {

// Install directories are compared as the same folder, whatever the separators or the case.
QString comparable(const std::string &directory)
{
    QString path = QDir::cleanPath(QString::fromStdString(directory).replace(QLatin1Char('\\'), QLatin1Char('/')));
    return path.toCaseFolded();
}

}  // namespace

int ProcessRegistry::add(ProcessRun *run, Kind kind, const std::string &installDir)
{
    Entry entry;
    entry.id = m_nextId++;
    entry.kind = kind;
    entry.installDir = installDir;
    entry.run = run;
    entry.startedAt = run->startedAt();
    if (kind == Kind::Server)
        entry.logStart = FilePosition::of(nativePath(serverLogFilePath(installDir)));
    m_entries.append(entry);
    const int id = entry.id;
    connect(run, &ProcessRun::stateChanged, this, [this, id] { update(id); });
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
    connect(stop, &ServerStop::progress, this, [this, id](const QString &step) {
        if (Entry *stopped = find(id)) {
            stopped->stopStep = step;
            emit changed();
        }
    });
    connect(stop, &ServerStop::finished, this, [this, id, stop](ServerStop::Outcome outcome, const QString &reason) {
        stop->deleteLater();
        if (Entry *stopped = find(id)) {
            stopped->stopStep.clear();
            if (outcome != ServerStop::Outcome::Stopped)
                stopped->stopFailure = reason;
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
    const QString wanted = comparable(installDir);
    for (const Entry &entry : m_entries) {
        if (entry.running && entry.kind == Kind::Server && entry.run && comparable(entry.installDir) == wanted)
            return &entry;
    }
    return nullptr;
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
