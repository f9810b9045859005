#pragma once

#include <QByteArray>
#include <QSet>

#include <string>
#include <vector>

// The processes /proc lists now, by the names of their folders ("1234"). A
// process may have gone by the time its folder is read.
std::vector<std::string> listedProcesses();

// Whether the process holds one of the sockets named by `inodes` (the
// numbers of /proc/net's tables): it has a link to "socket:[inode]" among
// its file descriptors. False for a process that has gone or is not ours.
bool holdsSocket(const std::string &process, const QSet<QByteArray> &inodes);
