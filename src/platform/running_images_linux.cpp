// Which processes run a file on Linux: /proc/<pid>/exe links to the file a
// process runs, by its canonical path.
#include "platform/running_images.h"

#include "platform/proc_listing_linux.h"

#include <QFileInfo>

#include <climits>
#include <string>
#include <unistd.h>

std::vector<qint64> processesRunning(const QString &executablePath)
{
    std::vector<qint64> processes;
    // A file that is not there runs nowhere; comparing "" would match every unreadable link.
    const QString wanted = QFileInfo(executablePath).canonicalFilePath();
    if (wanted.isEmpty())
        return processes;
    const std::string wantedPath = wanted.toStdString();
    for (const std::string &process : listedProcesses()) {
        // Another user's process, or a kernel thread, has no link that can be read.
        char target[PATH_MAX];
        const std::string link = "/proc/" + process + "/exe";
        const ssize_t length = ::readlink(link.c_str(), target, sizeof target);
        if (length <= 0 || static_cast<std::size_t>(length) >= sizeof target)
            continue;
        if (std::string(target, static_cast<std::size_t>(length)) == wantedPath)
            processes.push_back(std::stoll(process));
    }
    return processes;
}
