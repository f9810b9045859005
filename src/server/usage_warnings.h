#pragma once

#include "server/crossing_watch.h"

#include <QCoreApplication>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

// How much a running server may take before the host is warned.
struct UsageWarningLimits {
    // Of the PC's memory, by the server's whole process tree.
    int memoryPercent = 90;
    // Free on the disk of its world and on that of its backups.
    std::uint64_t freeDiskFloorBytes = 10ULL << 30;
};

// The free space of one disk a server writes to.
struct DiskSpace {
    enum class Holds { World, Backups, WorldAndBackups };
    Holds holds = Holds::World;
    // Where the disk is, as the host knows it ("D:\").
    QString root;
    std::uint64_t freeBytes = 0;
};

// The warnings of one running server: memory past its share of the PC's and
// disks below their floor. Each is shown for as long as it holds, and told
// once when it comes on; it is told again only after it has gone off.
class UsageWarnings final {
    Q_DECLARE_TR_FUNCTIONS(UsageWarnings)

public:
    // How far back a reading must come for its warning to go off: 2 points of
    // the PC's memory, a twentieth of the disks' floor.
    static constexpr double kMemoryMarginPercent = 2.0;
    static constexpr double kDiskMarginOfFloor = 0.05;

    void readMemory(std::uint64_t treeBytes, std::uint64_t pcBytes, const UsageWarningLimits &limits);
    // The disks of the world and its backups as they are now; a disk not listed keeps its warning as it was.
    void readDisks(const std::vector<DiskSpace> &disks, const UsageWarningLimits &limits);

    // The warnings that hold now, in words: memory first, then the disks.
    QStringList shown() const;
    // Those that have come on since this was asked last.
    QStringList takeNewlyOn();

private:
    struct Watched {
        CrossingWatch watch;
        QString text;
    };
    Watched &watched(int slot, CrossingWatch::Warns side);
    void read(Watched &watched, double value, double line, double margin, const std::function<QString()> &text);

    // By slot: memory, then one per kind of disk.
    std::map<int, Watched> m_watched;
    QStringList m_newlyOn;
};
