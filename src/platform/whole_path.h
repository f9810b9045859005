#pragma once

#include <string>

// Whether a Windows path string names a folder by itself: from a drive
// ("C:\arkserver") or a share ("\\nas\ark"), and on the system the
// application is built for also by its own whole paths ("/srv/ark" on Linux).
// A relative one ("arkserver", "C:arkserver", "\arkserver") depends on the
// folder the application happens to run in.
bool isWholePath(const std::string &windowsPath);
