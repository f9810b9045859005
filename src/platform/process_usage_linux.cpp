// What processes use on Linux, from /proc: the user and system time and the
// resident pages that /proc/<pid>/stat gives.
#include "platform/process_usage.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include <fcntl.h>
#include <unistd.h>

namespace {

// The start of a /proc file, which is all that is read of it; empty once the process has gone.
std::string procFileStart(const std::string &path)
{
    const int file = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (file < 0)
        return {};
    char buffer[1024];
    const ssize_t got = ::read(file, buffer, sizeof buffer);
    ::close(file);
    return got > 0 ? std::string(buffer, static_cast<std::size_t>(got)) : std::string();
}

// What one line of /proc/<pid>/stat says: "pid (name) state ppid ...".
struct StatFields {
    // utime + stime, the 14th and 15th fields.
    unsigned long long processorTicks = 0;
    // rss, the 24th: the same count of resident pages as statm gives, so one file does.
    unsigned long long residentPages = 0;
};

// The name may hold spaces and parentheses, so the fields are counted from
// its last ')': the state, the 3rd field, comes next.
StatFields readStat(const std::string &stat)
{
    StatFields fields;
    const std::size_t nameEnd = stat.rfind(')');
    if (nameEnd == std::string::npos)
        return fields;
    const char *field = stat.c_str() + nameEnd + 1;
    for (int number = 3; number <= 24 && *field; ++number) {
        while (*field == ' ')
            ++field;
        if (number == 14 || number == 15)
            fields.processorTicks += std::strtoull(field, nullptr, 10);
        if (number == 24)
            fields.residentPages = std::strtoull(field, nullptr, 10);
        while (*field && *field != ' ')
            ++field;
    }
    return fields;
}

}  // namespace

ProcessesUsage measureProcesses(const std::vector<qint64> &processIds)
{
    static const long ticksPerSecond = std::max(1L, ::sysconf(_SC_CLK_TCK));
    static const long pageSize = std::max(1L, ::sysconf(_SC_PAGESIZE));
    unsigned long long ticks = 0;
    ProcessesUsage usage;
    for (const qint64 process : processIds) {
        const StatFields fields = readStat(procFileStart("/proc/" + std::to_string(process) + "/stat"));
        ticks += fields.processorTicks;
        usage.memoryBytes += fields.residentPages * static_cast<unsigned long long>(pageSize);
    }
    usage.processorTime =
        std::chrono::nanoseconds(ticks * (1'000'000'000ULL / static_cast<unsigned long long>(ticksPerSecond)));
    return usage;
}

PcResources pcResources()
{
    PcResources resources;
    const long pages = ::sysconf(_SC_PHYS_PAGES);
    const long pageSize = ::sysconf(_SC_PAGESIZE);
    if (pages > 0 && pageSize > 0)
        resources.memoryBytes = static_cast<std::uint64_t>(pages) * static_cast<std::uint64_t>(pageSize);
    resources.logicalProcessors = static_cast<int>(std::max(1L, ::sysconf(_SC_NPROCESSORS_ONLN)));
    return resources;
}
