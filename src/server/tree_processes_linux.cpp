#include "server/tree_processes_linux.h"

#include <cstdlib>
#include <dirent.h>
#include <fstream>
#include <iterator>
#include <sstream>

namespace {

struct ProcessStatus {
    char state = 0;
    pid_t group = 0;
};

// From /proc/<pid>/stat: "pid (name) state parent group ...". The name may
// hold spaces and parentheses, so the fields are counted from its last ')'.
bool readStatus(const std::string &folder, ProcessStatus &status)
{
    std::ifstream file(folder + "/stat");
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const std::size_t nameEnd = text.rfind(')');
    if (nameEnd == std::string::npos)
        return false;
    std::istringstream fields(text.substr(nameEnd + 1));
    pid_t parent = 0;
    return static_cast<bool>(fields >> status.state >> parent >> status.group);
}

std::string readEnvironment(const std::string &folder)
{
    std::ifstream file(folder + "/environ", std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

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
    DIR *proc = ::opendir("/proc");
    if (!proc)
        return processes;
    while (const dirent *entry = ::readdir(proc)) {
        char *end = nullptr;
        const long pid = std::strtol(entry->d_name, &end, 10);
        if (pid <= 0 || *end != '\0')
            continue;
        const std::string folder = std::string("/proc/") + entry->d_name;
        ProcessStatus status;
        if (!readStatus(folder, status) || status.state == 'Z')
            continue;
        if ((group > 0 && status.group == group) || environmentHolds(readEnvironment(folder), marker))
            processes.push_back(static_cast<pid_t>(pid));
    }
    ::closedir(proc);
    return processes;
}
