#include "platform/whole_path.h"

namespace {

bool isSeparator(char c) { return c == '\\' || c == '/'; }

bool isDriveLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// "\\server\share": a server's name, then a share's.
bool isSharePath(const std::string &path)
{
    if (path.size() < 5 || !isSeparator(path[0]) || !isSeparator(path[1]) || isSeparator(path[2]))
        return false;
    const std::size_t shareStart = path.find_first_of("\\/", 2) + 1;
    return shareStart != 0 && shareStart < path.size() && !isSeparator(path[shareStart]);
}

}  // namespace

bool isWholePath(const std::string &windowsPath)
{
    const std::string &path = windowsPath;
    if (path.size() >= 3 && isDriveLetter(path[0]) && path[1] == ':' && isSeparator(path[2]))
        return true;
    if (isSharePath(path))
        return true;
#if defined(_WIN32)
    return false;
#else
    // Where the application is built for another system, its paths are that system's.
    return !path.empty() && path[0] == '/';
#endif
}
