/*
 * Keeps one pending look for all running servers together. A change in the registry makes follow()
 * drop the state of ended runs and start or stop the waiting; look() then samples each running
 * server, passes the results to its owner and sets the next wait. What has to last from one look
 * to the next, such as the earlier processor time and the warnings' state, is kept per install
 * directory key and belongs to one run only.
 */
#include "server/usage_sampler.h"

#include "platform/native_path.h"
#include "server/cpu_share.h"
#include "server/install_dir_key.h"
#include "server/notifications.h"
#include "server/player_watch.h"
#include "server/process_registry.h"
#include "server/process_run.h"
#include "server/server_owner.h"
#include "server/world_location.h"

#include <QDir>
#include <QStorageInfo>

#include <algorithm>

UsageSampler::UsageSampler(ProcessRegistry &registry, const Notifications *notifications, PcResources pc,
                           QObject *parent)
    : QObject(parent), m_registry(registry), m_notifications(notifications), m_pc(pc)
{
    connect(&registry, &ProcessRegistry::changed, this, &UsageSampler::follow);
    follow();
}

// After a look at 0 s with the window hidden, the next is due at 60 s; showing the window at 3 s
// moves it to 5 s. Before the first look there is nothing to count from, so the wait stays as
// follow() set it.
void UsageSampler::setWindowShown(bool shown)
{
    if (shown == m_shown)
        return;
    m_shown = shown;
    // The wait under way follows the new pace, counted from the last look:
    // never sooner than that pace allows, and at once when it is overdue.
    if (m_wait && m_lastLook)
        lookAgainAt(*m_lastLook + interval());
}

std::vector<std::pair<std::string, ProcessRun *>> UsageSampler::runningServers() const
{
    std::vector<std::pair<std::string, ProcessRun *>> running;
    for (const int id : m_registry.runningServers()) {
        const ProcessRegistry::Entry *entry = m_registry.entry(id);
        if (entry && entry->run && entry->run->isRunning())
            running.emplace_back(entry->installDir, entry->run.data());
    }
    return running;
}

// Runs come and go between looks: a new one is looked at soon, and the
// warnings of one that has ended go with it.
void UsageSampler::follow()
{
    const auto running = runningServers();
    for (auto watched = m_watched.begin(); watched != m_watched.end();) {
        // The run is compared as well as the key: a server restarted in the same directory is a
        // new run, and the old one's warnings must not pass to it.
        const bool runs = std::any_of(running.begin(), running.end(), [&](const auto &server) {
            return installDirKey(server.first) == watched.key() && server.second == watched->run;
        });
        if (runs) {
            ++watched;
            continue;
        }
        m_registry.owner(watched->installDir).setWarnings({});
        watched = m_watched.erase(watched);
    }
    if (running.empty())
        return stopLooking();
    // A wait under way is left alone, so a server that joins others is first seen at their next
    // look, up to 60 s later while the window is hidden.
    if (!m_wait)
        lookAgainAt(m_registry.clock().now());
}

void UsageSampler::stopLooking()
{
    delete m_wait;
    m_wait = nullptr;
}

void UsageSampler::lookAgainAt(Clock::TimePoint when)
{
    // Replacing the context drops the earlier wait, so two chains of looks never run side by side.
    delete m_wait;
    m_wait = new QObject(this);
    m_registry.clock().callAt(when, m_wait, [this] { look(); });
}

void UsageSampler::look()
{
    stopLooking();
    const Clock::TimePoint now = m_registry.clock().now();
    m_lastLook = now;
    const auto running = runningServers();
    for (const auto &[installDir, run] : running) {
        Watched &watched = m_watched[installDirKey(installDir)];
        // A new entry has no run yet and is filled here too. Figures left from another run would
        // make the processor time since the look before a difference between two unrelated trees.
        if (watched.run != run)
            watched = Watched{installDir, run, {}, {}, {}, {}};
        lookAt(m_registry.owner(installDir), *run, watched, now);
    }
    if (!running.empty())
        lookAgainAt(now + interval());
}

void UsageSampler::lookAt(ServerOwner &owner, ProcessRun &run, Watched &watched, Clock::TimePoint now)
{
    const ProcessesUsage used = run.usage();
    UsageSample sample;
    sample.at = now;
    sample.memoryBytes = used.memoryBytes;
    // Needs the earlier figures, so they are replaced only afterwards. For example, 4 s of
    // processor time within 5 s on 8 logical processors is 4 / (5 * 8), a share of 0.1.
    if (watched.before)
        sample.cpuShareOfPc = cpuShareOfPc(used.processorTime - watched.before->processorTime, now - watched.beforeAt,
                                           m_pc.logicalProcessors);
    sample.players = playersOn(owner.installDir());
    watched.before = used;
    watched.beforeAt = now;
    owner.recordUsage(sample);

    const UsageWarningLimits limits = m_limits();
    watched.warnings.readMemory(used.memoryBytes, m_pc.memoryBytes, limits);
    // At the 5 s pace this is about every twelfth look, at the 60 s pace each one. The time is
    // noted before the reading, so a disk that cannot be read also waits out the interval.
    if (!watched.disksReadAt || now - *watched.disksReadAt >= kDiskInterval) {
        watched.disksReadAt = now;
        readDisks(owner.installDir(), watched, limits);
    }
    owner.setWarnings(watched.warnings.shown());
    for (const QString &warning : watched.warnings.takeNewlyOn())
        owner.announce(NotableKind::UsageWarning, warning);
}

void UsageSampler::readDisks(const std::string &installDir, Watched &watched, const UsageWarningLimits &limits)
{
    const QStorageInfo world(nativePath(installDir));
    // Leaves the disk warnings as the last successful reading set them.
    if (!world.isValid())
        return;
    const auto spaceOf = [](const QStorageInfo &disk, DiskSpace::Holds holds) {
        return DiskSpace{holds, QDir::toNativeSeparators(disk.rootPath()),
                         static_cast<std::uint64_t>(std::max<qint64>(0, disk.bytesAvailable()))};
    };
    // Backups not made yet go beside the world, on its disk.
    const QStorageInfo backups(nativePath(worldBackupsPath(installDir)));
    // One shared disk is passed once, so that its shortage is not weighed as two.
    if (!backups.isValid() || backups.rootPath() == world.rootPath())
        return watched.warnings.readDisks({spaceOf(world, DiskSpace::Holds::WorldAndBackups)}, limits);
    watched.warnings.readDisks({spaceOf(world, DiskSpace::Holds::World), spaceOf(backups, DiskSpace::Holds::Backups)},
                               limits);
}

std::optional<int> UsageSampler::playersOn(const std::string &installDir) const
{
    const PlayerWatch *watch = m_notifications ? m_notifications->playersOf(installDir) : nullptr;
    // Nothing, rather than 0, keeps an unknown count apart from an empty server.
    if (!watch || !watch->knowsWhoIsOnline())
        return std::nullopt;
    return static_cast<int>(watch->online().size());
}
