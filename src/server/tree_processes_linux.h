#pragma once

#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

// The living processes of one tree on Linux, found in /proc: the members of
// its process group, and every process whose environment carries the tree's
// marker ("NAME=value"), which a descendant that has left the group (a
// daemon after setsid) still inherits. Processes that have ended and wait to
// be reaped are not counted.
std::vector<pid_t> treeProcesses(pid_t group, std::string_view marker);

// `process` and every process it started that still runs (its children,
// theirs, ...), found by their parents in /proc; `process` first. Nothing when
// `process` no longer runs.
std::vector<pid_t> processAndDescendants(pid_t process);

// When `process` started, in clock ticks after the system's boot, as
// /proc/<pid>/stat gives it; 0 when it no longer runs.
unsigned long long processStartTicks(pid_t process);

// Whether a process's environment, as /proc gives it (entries ended by NUL
// bytes), holds `marker` as one whole entry.
bool environmentHolds(std::string_view environment, std::string_view marker);
