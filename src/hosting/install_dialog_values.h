#pragma once

#include <string>

// What the host confirmed for one install in the install dialog. The
// "Command Path" text is not here: it belongs to the home screen, which the
// dialog tells of every edit.
struct InstallDialogValues {
    std::string appInstallDir;
    std::string loginId;
    std::string password;
    std::string twoFactorCode;
    bool useAnonymousAccess = false;
};
