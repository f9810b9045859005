// What processes use on Linux, from /proc: the user and system time and the
// resident pages that /proc/<pid>/stat gives.
#include "platform/process_usage_linux.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include <dirent.h>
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
    // num_threads, the 20th.
    unsigned long long threads = 0;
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
        if (number == 20)
            fields.threads = std::strtoull(field, nullptr, 10);
        if (number == 24)
            fields.residentPages = std::strtoull(field, nullptr, 10);
        while (*field && *field != ' ')
            ++field;
    }
    return fields;
}

// Adds the process ids a children list names ("12 34 ") to `tree`. A server's
// processes have few children: a list longer than one read gives is taken in part.
void addChildren(const std::string &list, std::vector<pid_t> &tree)
{
    const std::string text = procFileStart(list);
    const char *next = text.c_str();
    for (char *end = nullptr;; next = end) {
        const long child = std::strtol(next, &end, 10);
        if (end == next)
            break;
        tree.push_back(static_cast<pid_t>(child));
    }
}

// The children every thread of `process` started. A process of one thread
// has one list, read without listing its threads.
void addChildrenOf(pid_t process, unsigned long long threads, std::vector<pid_t> &tree)
{
    const std::string tasks = "/proc/" + std::to_string(process) + "/task/";
    if (threads <= 1)
        return addChildren(tasks + std::to_string(process) + "/children", tree);
    DIR *listed = ::opendir(tasks.c_str());
    if (!listed)
        return;
    while (const dirent *thread = ::readdir(listed)) {
        if (thread->d_name[0] != '.')
            addChildren(tasks + thread->d_name + "/children", tree);
    }
    ::closedir(listed);
}

long ticksPerSecond() { return std::max(1L, ::sysconf(_SC_CLK_TCK)); }
long pageSize() { return std::max(1L, ::sysconf(_SC_PAGESIZE)); }

std::chrono::nanoseconds processorTimeOf(unsigned long long ticks)
{
    static const auto perTick = 1'000'000'000ULL / static_cast<unsigned long long>(ticksPerSecond());
    return std::chrono::nanoseconds(ticks * perTick);
}

}  // namespace

std::optional<ProcessesUsage> measureProcessAndDescendants(pid_t process)
{
    static const auto bytesPerPage = static_cast<unsigned long long>(pageSize());
    unsigned long long ticks = 0;
    ProcessesUsage usage;
    std::vector<pid_t> tree{process};
    // Breadth first: each process found adds its children to the end.
    for (std::size_t next = 0; next < tree.size(); ++next) {
        const std::string stat = procFileStart("/proc/" + std::to_string(tree[next]) + "/stat");
        if (stat.empty() && next == 0)
            return std::nullopt;
        const StatFields fields = readStat(stat);
        ticks += fields.processorTicks;
        usage.memoryBytes += fields.residentPages * bytesPerPage;
        if (!stat.empty())
            addChildrenOf(tree[next], fields.threads, tree);
    }
    usage.processorTime = processorTimeOf(ticks);
    return usage;
}

ProcessesUsage measureProcesses(const std::vector<qint64> &processIds)
{
    static const auto bytesPerPage = static_cast<unsigned long long>(pageSize());
    unsigned long long ticks = 0;
    ProcessesUsage usage;
    for (const qint64 process : processIds) {
        const StatFields fields = readStat(procFileStart("/proc/" + std::to_string(process) + "/stat"));
        ticks += fields.processorTicks;
        usage.memoryBytes += fields.residentPages * bytesPerPage;
    }
    usage.processorTime = processorTimeOf(ticks);
    return usage;
}

PcResources pcResources()
{
    PcResources resources;
    const long pages = ::sysconf(_SC_PHYS_PAGES);
    if (pages > 0)
        resources.memoryBytes = static_cast<std::uint64_t>(pages) * static_cast<std::uint64_t>(pageSize());
    resources.logicalProcessors = static_cast<int>(std::max(1L, ::sysconf(_SC_NPROCESSORS_ONLN)));
    return resources;
}
