// What processes use on Linux, from /proc: the user and system time of
// /proc/<pid>/stat and the resident pages of /proc/<pid>/statm.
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

// utime + stime of "pid (name) state ppid ...", in clock ticks. The name may
// hold spaces and parentheses, so the fields are counted from its last ')':
// after it come state (3rd field) to cstime; utime and stime are the 14th and 15th.
unsigned long long processorTicks(const std::string &stat)
{
    const std::size_t nameEnd = stat.rfind(')');
    if (nameEnd == std::string::npos)
        return 0;
    const char *field = stat.c_str() + nameEnd + 1;
    unsigned long long ticks = 0;
    for (int number = 3; number <= 15 && *field; ++number) {
        while (*field == ' ')
            ++field;
        if (number >= 14)
            ticks += std::strtoull(field, nullptr, 10);
        while (*field && *field != ' ')
            ++field;
    }
    return ticks;
}

// The second field of /proc/<pid>/statm: the resident pages.
unsigned long long residentPages(const std::string &statm)
{
    const std::size_t space = statm.find(' ');
    return space == std::string::npos ? 0 : std::strtoull(statm.c_str() + space + 1, nullptr, 10);
}

}  // namespace

ProcessesUsage measureProcesses(const std::vector<qint64> &processIds)
{
    static const long ticksPerSecond = std::max(1L, ::sysconf(_SC_CLK_TCK));
    static const long pageSize = std::max(1L, ::sysconf(_SC_PAGESIZE));
    unsigned long long ticks = 0;
    ProcessesUsage usage;
    for (const qint64 process : processIds) {
        const std::string folder = "/proc/" + std::to_string(process);
        ticks += processorTicks(procFileStart(folder + "/stat"));
        usage.memoryBytes +=
            residentPages(procFileStart(folder + "/statm")) * static_cast<unsigned long long>(pageSize);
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
