// A file's identity on Windows: its volume's serial number and its file index.
#include "platform/file_identity.h"

#include <QDir>

#include <vector>

#include <windows.h>

namespace {

// Only its attributes are read, and the writer may go on writing, renaming or
// deleting it. A folder opens too, and a link is followed to what it names.
HANDLE openAttributes(const QString &path)
{
    return CreateFileW(reinterpret_cast<const wchar_t *>(QDir::toNativeSeparators(path).utf16()), FILE_READ_ATTRIBUTES,
                       FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                       FILE_FLAG_BACKUP_SEMANTICS, nullptr);
}

}  // namespace

std::optional<FileIdentity> fileIdentity(const QString &path)
{
    const HANDLE file = openAttributes(path);
    if (file == INVALID_HANDLE_VALUE)
        return std::nullopt;
    BY_HANDLE_FILE_INFORMATION information{};
    const bool known = GetFileInformationByHandle(file, &information);
    CloseHandle(file);
    if (!known)
        return std::nullopt;
    return FileIdentity{information.dwVolumeSerialNumber,
                        (std::uint64_t(information.nFileIndexHigh) << 32) | information.nFileIndexLow};
}

QString resolvedPath(const QString &path)
{
    const HANDLE file = openAttributes(path);
    if (file == INVALID_HANDLE_VALUE)
        return {};
    // The longest path the system has.
    std::vector<wchar_t> buffer(32768);
    const DWORD length = GetFinalPathNameByHandleW(file, buffer.data(), DWORD(buffer.size()), FILE_NAME_NORMALIZED);
    CloseHandle(file);
    if (length == 0 || length >= buffer.size())
        return {};
    // The system's own form: \\?\C:\... for a drive, \\?\UNC\server\share\... for a share.
    QString resolved = QString::fromWCharArray(buffer.data(), int(length));
    if (resolved.startsWith(QLatin1String("\\\\?\\UNC\\")))
        return resolved.replace(0, 8, QLatin1String("\\\\"));
    if (resolved.startsWith(QLatin1String("\\\\?\\")))
        return resolved.mid(4);
    return resolved;
}
