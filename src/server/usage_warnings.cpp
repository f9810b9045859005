/*
 * Turns readings of memory and disk space into worded warnings. Each reading becomes a value, a
 * line and a margin for read(), where the slot's CrossingWatch settles whether the warning is on.
 * The state kept per slot feeds shown(), while the texts of warnings that have just come on gather
 * separately until takeNewlyOn() collects them.
 */
#include "server/usage_warnings.h"

#include <utility>

namespace {

// Holds values start at 0, so -1 collides with no disk and sorts first in the map, which puts
// memory first in shown().
constexpr int kMemorySlot = -1;

double gigabytes(std::uint64_t bytes) { return static_cast<double>(bytes) / double(1ULL << 30); }

QString oneDecimal(double value) { return QString::number(value, 'f', 1); }

QString diskText(const DiskSpace &disk)
{
    const QString free = oneDecimal(gigabytes(disk.freeBytes));
    switch (disk.holds) {
    case DiskSpace::Holds::World:
        return UsageWarnings::tr("Only %1 GB free on the disk of the world (%2)").arg(free, disk.root);
    case DiskSpace::Holds::Backups:
        return UsageWarnings::tr("Only %1 GB free on the disk of the backups (%2)").arg(free, disk.root);
    case DiskSpace::Holds::WorldAndBackups:
        break;
    }
    return UsageWarnings::tr("Only %1 GB free on the disk of the world and its backups (%2)").arg(free, disk.root);
}

}  // namespace

UsageWarnings::Watched &UsageWarnings::watched(int slot, CrossingWatch::Warns side)
{
    // An existing slot keeps its watch and text, so `side` counts only at the slot's first
    // reading.
    return m_watched.try_emplace(slot, Watched{CrossingWatch(side), {}}).first->second;
}

void UsageWarnings::read(Watched &watched, double value, double line, double margin,
                         const std::function<QString()> &text)
{
    const bool cameOn = watched.watch.read(value, line, margin);
    // Put into words only while it holds: most looks warn of nothing.
    if (!watched.watch.isOn())
        return;
    // Reworded at each reading while the warning holds, so shown() has current figures; m_newlyOn
    // keeps the words from when it came on.
    watched.text = text();
    if (cameOn)
        m_newlyOn.append(watched.text);
}

void UsageWarnings::readMemory(std::uint64_t treeBytes, std::uint64_t pcBytes, const UsageWarningLimits &limits)
{
    // Avoids a division by zero; a memory warning already on stays as it was.
    if (pcBytes == 0)
        return;
    const double percent = 100.0 * static_cast<double>(treeBytes) / static_cast<double>(pcBytes);
    read(watched(kMemorySlot, CrossingWatch::Warns::Above), percent, limits.memoryPercent, kMemoryMarginPercent, [&] {
        return tr("Memory at %1 % of the PC's (%2 of %3 GB)")
            .arg(QString::number(static_cast<int>(percent + 0.5)), oneDecimal(gigabytes(treeBytes)),
                 oneDecimal(gigabytes(pcBytes)));
    });
}

void UsageWarnings::readDisks(const std::vector<DiskSpace> &disks, const UsageWarningLimits &limits)
{
    // With the default floor of 10 GB the margin is 0.5 GB, so a warning goes off around 10.5 GB
    // free.
    const double floor = static_cast<double>(limits.freeDiskFloorBytes);
    for (const DiskSpace &disk : disks)
        read(watched(static_cast<int>(disk.holds), CrossingWatch::Warns::Below), static_cast<double>(disk.freeBytes),
             floor, floor * kDiskMarginOfFloor, [&disk] { return diskText(disk); });
}

QStringList UsageWarnings::shown() const
{
    QStringList texts;
    for (const auto &[slot, watched] : m_watched)
        if (watched.watch.isOn())
            texts.append(watched.text);
    return texts;
}

QStringList UsageWarnings::takeNewlyOn() { return std::exchange(m_newlyOn, {}); }
