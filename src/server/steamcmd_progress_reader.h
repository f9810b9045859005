#pragma once

#include "server/install_progress.h"
#include "server/terminal_text.h"

#include <string>
#include <string_view>

// Follows SteamCMD's output and keeps where its install stands. It reads the
// lines of the update job (" Update state (0x61) downloading, progress: 42.17
// (… / …)"), its last word ("Success! App '…' fully installed.", "Error! App
// '…' state is 0x202 after update job.") and SteamCMD's own update ("[ 42%]
// Downloading update (…)"). Output comes in chunks cut anywhere, lines end in
// "\n", "\r\n" or a bare "\r" (a terminal line written over), and terminal
// sequences sit between the words: only whole lines are read, so that half a
// percentage is never taken for one. Anything else leaves the progress as it was.
class SteamCmdProgressReader final {
public:
    // Reads `chunk`; gives whether the progress changed.
    bool read(std::string_view chunk);
    const InstallProgress &progress() const { return m_progress; }

private:
    bool readLine(std::string_view line);

    TerminalTextFilter m_filter;
    // The start of a line whose end has not come yet.
    std::string m_partialLine;
    // The line under way is too long to be one about the progress: the rest of it is skipped.
    bool m_isSkippingLine = false;
    InstallProgress m_progress;
};
