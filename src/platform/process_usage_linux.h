#pragma once

#include "platform/process_usage.h"

#include <optional>

#include <sys/types.h>

// What `process` and its descendants have used, walked down from it by the
// lists of the children each of its threads started (/proc/<pid>/task/<tid>/children)
// and measured from each one's /proc/<pid>/stat in the same pass: a few reads
// a process, and none of the system's other processes, as this is done every
// few seconds. A descendant whose parent has ended (it was handed to init) is
// not found so. Nothing when `process` no longer runs.
std::optional<ProcessesUsage> measureProcessAndDescendants(pid_t process);
