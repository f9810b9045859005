#include "server/tree_processes_linux.h"

#include "platform/proc_listing_linux.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <utility>

namespace {

// The whole text of a /proc file; what was read so far when the process ends in
// the middle of the read. Its read then fails with ESRCH, which the stream
// inserter turns into a failed stream rather than the exception an iterator
// over the file would let escape.
std::string procFileText(const std::string &path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

struct ProcessStatus {
    char state = 0;
    pid_t parent = 0;
    pid_t group = 0;
    unsigned long long startTicks = 0;
};

// From /proc/<pid>/stat: "pid (name) state parent group ...". The name may
// hold spaces and parentheses, so the fields are counted from its last ')'.
bool readStatus(const std::string &folder, ProcessStatus &status)
{
    const std::string text = procFileText(folder + "/stat");
    const std::size_t nameEnd = text.rfind(')');
    if (nameEnd == std::string::npos)
        return false;
    std::istringstream fields(text.substr(nameEnd + 1));
    if (!(fields >> status.state >> status.parent >> status.group))
        return false;
    // session tty_nr tpgid flags minflt cminflt majflt cmajflt utime stime cutime cstime priority nice
    // num_threads itrealvalue, then starttime.
    std::string skipped;
    for (int field = 0; field < 16; ++field)
        fields >> skipped;
    fields >> status.startTicks;
    return true;
}

// The processes of /proc that run (not those that wait to be reaped), with their status.
std::vector<std::pair<pid_t, ProcessStatus>> livingProcesses()
{
    std::vector<std::pair<pid_t, ProcessStatus>> processes;
    for (const std::string &process : listedProcesses()) {
        ProcessStatus status;
        if (readStatus("/proc/" + process, status) && status.state != 'Z')
            processes.emplace_back(static_cast<pid_t>(std::stol(process)), status);
    }
    return processes;
}

std::string readEnvironment(const std::string &folder) { return procFileText(folder + "/environ"); }

}  // namespace

bool environmentHolds(std::string_view environment, std::string_view marker)
{
    while (!environment.empty()) {
        const std::size_t end = environment.find('\0');
        if (environment.substr(0, end) == marker)
            return true;
        if (end == std::string_view::npos)
            break;
        environment.remove_prefix(end + 1);
    }
    return false;
}

std::vector<pid_t> treeProcesses(pid_t group, std::string_view marker)
{
    std::vector<pid_t> processes;
    for (const std::string &process : listedProcesses()) {
        const std::string folder = "/proc/" + process;
        ProcessStatus status;
        if (!readStatus(folder, status) || status.state == 'Z')
            continue;
        if ((group > 0 && status.group == group) || environmentHolds(readEnvironment(folder), marker))
            processes.push_back(static_cast<pid_t>(std::stol(process)));
    }
    return processes;
}

std::vector<pid_t> processAndDescendants(pid_t process)
{
    const std::vector<std::pair<pid_t, ProcessStatus>> living = livingProcesses();
    const bool runs =
        std::any_of(living.begin(), living.end(), [process](const auto &p) { return p.first == process; });
    if (!runs)
        return {};
    std::vector<pid_t> tree{process};
    // Breadth first: each process found adds its children to the end.
    for (std::size_t next = 0; next < tree.size(); ++next) {
        for (const auto &[pid, status] : living) {
            if (status.parent == tree[next] && pid != process)
                tree.push_back(pid);
        }
    }
    return tree;
}

unsigned long long processStartTicks(pid_t process)
{
    ProcessStatus status;
    if (!readStatus("/proc/" + std::to_string(process), status) || status.state == 'Z')
        return 0;
    return status.startTicks;
}
