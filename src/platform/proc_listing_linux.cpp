#include "platform/proc_listing_linux.h"

#include <cstdlib>
#include <dirent.h>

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
