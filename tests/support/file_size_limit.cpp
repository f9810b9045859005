/*
 * While the object lives, the process's soft file size limit is lowered so that writes beyond it
 * fail. Outside Unix it does nothing, and available() lets a test find that out.
 */
#include "support/file_size_limit.h"

#include <QtGlobal>

#ifdef Q_OS_UNIX
#include <csignal>
#include <sys/resource.h>

FileSizeLimit::FileSizeLimit(std::int64_t bytes)
{
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    m_previous = static_cast<std::int64_t>(limit.rlim_cur);
    // The signal would end the process; the failed write is what is wanted.
    m_previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    limit.rlim_cur = static_cast<rlim_t>(bytes);
    setrlimit(RLIMIT_FSIZE, &limit);
}

FileSizeLimit::~FileSizeLimit()
{
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = static_cast<rlim_t>(m_previous);
    // The limit goes back before the handler, so SIGXFSZ stays ignored for as long as the lowered
    // limit holds.
    setrlimit(RLIMIT_FSIZE, &limit);
    std::signal(SIGXFSZ, m_previousHandler);
}

bool FileSizeLimit::available() { return true; }
#else
FileSizeLimit::FileSizeLimit(std::int64_t) {}
FileSizeLimit::~FileSizeLimit() = default;
bool FileSizeLimit::available() { return false; }
#endif
