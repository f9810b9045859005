#pragma once

#include <string>
#include <vector>

// The processes /proc lists now, by the names of their folders ("1234"). A
// process may have gone by the time its folder is read.
std::vector<std::string> listedProcesses();
