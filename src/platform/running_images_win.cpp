// Which processes run a file on Windows: each process's full image path, as
// far as this user may query it, compared the way the file system compares
// names.
#include "platform/running_images.h"

#include <QDir>

#include <string>

#include <windows.h>
#include <psapi.h>

namespace {

// `path` in full, with backslashes and without "." or "..": how an image path reads.
std::wstring fullPath(const QString &path)
{
    const std::wstring given = QDir::toNativeSeparators(path).toStdWString();
    const DWORD needed = GetFullPathNameW(given.c_str(), 0, nullptr, nullptr);
    if (needed == 0)
        return given;
    std::wstring full(needed, L'\0');
    const DWORD written = GetFullPathNameW(given.c_str(), needed, full.data(), nullptr);
    if (written == 0 || written >= needed)
        return given;
    full.resize(written);
    return full;
}

std::vector<DWORD> allProcesses()
{
    // The list is cut short when it fills the buffer: then a larger one is tried.
    std::vector<DWORD> ids(1024);
    for (;;) {
        DWORD bytes = 0;
        if (!EnumProcesses(ids.data(), static_cast<DWORD>(ids.size() * sizeof(DWORD)), &bytes))
            return {};
        if (bytes < ids.size() * sizeof(DWORD)) {
            ids.resize(bytes / sizeof(DWORD));
            return ids;
        }
        ids.resize(ids.size() * 2);
    }
}

bool runs(DWORD processId, const std::wstring &wanted)
{
    const HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId);
    if (!process)
        return false;
    // Long paths ("\\?\") can reach the system's limit of 32,767 characters.
    std::wstring image(32768, L'\0');
    DWORD length = static_cast<DWORD>(image.size());
    const bool named = QueryFullProcessImageNameW(process, 0, image.data(), &length);
    CloseHandle(process);
    if (!named)
        return false;
    image.resize(length);
    for (wchar_t &character : image) {
        if (character == L'/')
            character = L'\\';
    }
    return CompareStringOrdinal(image.c_str(), static_cast<int>(image.size()), wanted.c_str(),
                                static_cast<int>(wanted.size()), TRUE) == CSTR_EQUAL;
}

}  // namespace

std::vector<qint64> processesRunning(const QString &executablePath)
{
    const std::wstring wanted = fullPath(executablePath);
    std::vector<qint64> processes;
    for (const DWORD id : allProcesses()) {
        if (id != 0 && runs(id, wanted))
            processes.push_back(static_cast<qint64>(id));
    }
    return processes;
}
