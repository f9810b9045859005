#include "platform/proc_listing_linux.h"

#include <cstdlib>
#include <dirent.h>
#include <unistd.h>

std::vector<std::string> listedProcesses()
{
    std::vector<std::string> processes;
    DIR *proc = ::opendir("/proc");
    if (!proc)
        return processes;
    while (const dirent *entry = ::readdir(proc)) {
        char *end = nullptr;
        const long long id = std::strtoll(entry->d_name, &end, 10);
        if (id > 0 && *end == '\0')
            processes.emplace_back(entry->d_name);
    }
    ::closedir(proc);
    return processes;
}

bool holdsSocket(const std::string &process, const QSet<QByteArray> &inodes)
{
    const std::string folder = "/proc/" + process + "/fd";
    DIR *descriptors = ::opendir(folder.c_str());
    if (!descriptors)
        return false;
    bool holds = false;
    while (const dirent *entry = ::readdir(descriptors)) {
        char target[64];
        const ssize_t length = ::readlink((folder + "/" + entry->d_name).c_str(), target, sizeof target);
        const QByteArray name(target, length > 0 ? length : 0);
        if (name.startsWith("socket:[") && name.endsWith(']') && inodes.contains(name.mid(8, name.size() - 9))) {
            holds = true;
            break;
        }
    }
    ::closedir(descriptors);
    return holds;
}
