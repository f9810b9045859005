// A regular file on Windows: a folder on disk holds no pipes or devices (named
// pipes live only under \\.\pipe\), so a plain open is one that cannot wait.
#include "platform/regular_file.h"

#include "platform/file_writing.h"

#include <QFile>

#include <cerrno>

Result<Done> openRegularFile(QFile &file)
{
    errno = 0;
    if (!file.open(QIODevice::ReadOnly))
        return Failure{fileFailureReason(file, errno)};
    return Done{};
}
