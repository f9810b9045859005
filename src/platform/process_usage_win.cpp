// What processes use on Windows: each process's kernel and user time, and its working set.
#include "platform/process_usage.h"

#include <windows.h>
#include <psapi.h>

namespace {

// A FILETIME that holds a duration counts it in units of 100 ns.
std::chrono::nanoseconds durationOf(const FILETIME &time)
{
    ULARGE_INTEGER units;
    units.LowPart = time.dwLowDateTime;
    units.HighPart = time.dwHighDateTime;
    return std::chrono::nanoseconds(units.QuadPart * 100);
}

}  // namespace

ProcessesUsage measureProcesses(const std::vector<qint64> &processIds)
{
    ProcessesUsage usage;
    for (const qint64 id : processIds) {
        const HANDLE process =
            OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION | PROCESS_VM_READ, FALSE, static_cast<DWORD>(id));
        if (!process)
            continue;
        FILETIME created{}, exited{}, kernel{}, user{};
        if (GetProcessTimes(process, &created, &exited, &kernel, &user))
            usage.processorTime += durationOf(kernel) + durationOf(user);
        PROCESS_MEMORY_COUNTERS counters{};
        if (GetProcessMemoryInfo(process, &counters, sizeof counters))
            usage.memoryBytes += counters.WorkingSetSize;
        CloseHandle(process);
    }
    return usage;
}

PcResources pcResources()
{
    PcResources resources;
    MEMORYSTATUSEX memory{};
    memory.dwLength = sizeof memory;
    if (GlobalMemoryStatusEx(&memory))
        resources.memoryBytes = memory.ullTotalPhys;
    // Every processor group's, not only the one this thread runs in.
    const DWORD processors = GetActiveProcessorCount(ALL_PROCESSOR_GROUPS);
    resources.logicalProcessors = processors > 0 ? static_cast<int>(processors) : 1;
    return resources;
}
