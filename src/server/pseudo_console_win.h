#pragma once

#include <QProcess>

#include <vector>

#include <windows.h>

// A Windows pseudo console (ConPTY). Programs started attached to it see a
// console of their own and write as they print, where into a pipe they would
// hold their output back; what they write arrives on the output pipe as
// terminal text, sequences and all.
class PseudoConsole final {
public:
    PseudoConsole() = default;
    ~PseudoConsole();

    PseudoConsole(const PseudoConsole &) = delete;
    PseudoConsole &operator=(const PseudoConsole &) = delete;

    // False when the system has no working pseudo consoles (before Windows
    // 10 1809, or under Wine) or one could not be made.
    bool open();
    // The read end of the output; the caller owns it from now on.
    HANDLE takeOutput();
    // Makes the process that `arguments` start attached to this console,
    // instead of to the pipes QProcess set up.
    void attachTo(QProcess::CreateProcessArguments *arguments);
    // Ctrl+C for the attached processes.
    bool interrupt();
    // Once the console has written what it still holds, its output ends.
    void close();

private:
    void *m_console = nullptr;
    HANDLE m_input = nullptr;
    HANDLE m_output = nullptr;
    std::vector<char> m_attributeList;
    STARTUPINFOEXW m_startup{};
};
