#pragma once

#include <QtGlobal>

#include <chrono>
#include <cstdint>
#include <vector>

// What some processes have used: the processor time of all their threads so
// far, and the memory they hold now (working sets on Windows, resident sets on Linux).
struct ProcessesUsage {
    std::chrono::nanoseconds processorTime{0};
    std::uint64_t memoryBytes = 0;
};

// What the processes `processIds` have used; one that has ended, or that the
// system does not let this user read, counts nothing.
ProcessesUsage measureProcesses(const std::vector<qint64> &processIds);

// What the whole PC has to share among its processes.
struct PcResources {
    std::uint64_t memoryBytes = 0;
    int logicalProcessors = 1;
};

PcResources pcResources();
