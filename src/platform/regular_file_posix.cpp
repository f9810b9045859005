// A regular file opened without blocking: O_NONBLOCK keeps the open of a FIFO
// from waiting for its writer, and the descriptor's own type then decides.
#include "platform/regular_file.h"

#include "platform/file_writing.h"

#include <QCoreApplication>
#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

Result<Done> openRegularFile(QFile &file)
{
    errno = 0;
    const int descriptor = ::open(QFile::encodeName(file.fileName()).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0)
        return Failure{fileFailureReason(file, errno)};
    struct stat status {};
    if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(descriptor);
        return Failure{QCoreApplication::translate("RegularFile", "it is not a regular file")};
    }
    // Reads of a regular file never block anyway; cleared so that they behave as a plain open's.
    ::fcntl(descriptor, F_SETFL, ::fcntl(descriptor, F_GETFL) & ~O_NONBLOCK);
    if (!file.open(descriptor, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(descriptor);
        return Failure{fileFailureReason(file, errno)};
    }
    return Done{};
}
