#pragma once

#include <QString>

#include <string>

// An install directory as one folder, whatever its separators, its letter
// case or the links (symbolic links, junctions) it is reached through: two
// names of the same folder give the same key, so that one server is never
// followed, restarted or written to as two. The part of the path that does
// not exist yet (a server to be installed) is compared as it is spelled.
QString installDirKey(const std::string &directory);

// Whether two install directories are one folder: the same key, or two
// names the system gives the same identity (a folder mounted twice).
bool sameInstallDir(const std::string &one, const std::string &other);
