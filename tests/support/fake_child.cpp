// A small child process for the tests. It writes its arguments to the file named
// by FAKE_CHILD_ARGS_FILE (each argument followed by a NUL byte), copies the file
// named by FAKE_CHILD_OUTPUT_FILE to its standard output, writes some noise to
// its standard error and exits with FAKE_CHILD_EXIT_CODE (0 by default).
//
// With FAKE_CHILD_GRANDCHILD_LINES=N it first starts a copy of itself that
// waits until its parent has exited and then prints N numbered lines, the way
// SteamCMD hands over to a new SteamCMD after updating itself. With
// FAKE_CHILD_SILENT_GRANDCHILD=FOLDER the grandchild is a game that a launcher
// started: it closes its output, writes its process id to FOLDER/grandchild.pid
// and runs until FOLDER/grandchild.stop exists (a minute at most), while the
// child exits.
//
// With FAKE_CHILD_WAIT_MS=N it leaves its output in the C library's buffer, as
// most programs do (a terminal gets it at once, a pipe only at the exit), and
// waits N milliseconds before it exits. With FAKE_CHILD_IGNORE_INTERRUPT=1 it
// goes on when Ctrl+C is pressed.
//
// On Linux, FAKE_CHILD_DAEMON=keep starts a daemon the way servers' helpers
// do: a grandchild that leaves the process group (setsid), keeps the output
// open and runs for up to 60 seconds, writing its process id to the file named
// by FAKE_CHILD_DAEMON_PID_FILE. With FAKE_CHILD_DAEMON=clean the daemon also
// starts itself again with an environment of its own, leaving nothing of its
// parent's behind.
//
// With FAKE_CHILD_HOLD_MB=N it allocates N MB and writes every page of them,
// so that the system counts them as held, and with FAKE_CHILD_SPIN=1 it keeps
// one processor busy; either way it prints "holding" once it does, and goes
// on for FAKE_CHILD_WAIT_MS (a minute when not given) before it exits.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#if defined(_WIN32)
#include <fcntl.h>
#include <io.h>
#include <process.h>
#include <windows.h>
#else
#include <csignal>
#include <unistd.h>
#endif

namespace {

constexpr const char *kGrandchildRole = "FAKE_CHILD_IS_GRANDCHILD";
#if defined(_WIN32)
// Windows tells no process its parent: the parent names itself.
constexpr const char *kParentId = "FAKE_CHILD_PARENT_ID";
#endif

void setEnvironment(const char *name, const char *value)
{
#if defined(_WIN32)
    _putenv_s(name, value);
#else
    ::setenv(name, value, 1);
#endif
}

void startGrandchild(const char *self)
{
    setEnvironment(kGrandchildRole, "1");
#if defined(_WIN32)
    setEnvironment(kParentId, std::to_string(GetCurrentProcessId()).c_str());
    const char *arguments[] = {self, nullptr};
    _spawnv(_P_NOWAIT, self, arguments);
#else
    if (::fork() == 0) {
        ::execl(self, self, static_cast<char *>(nullptr));
        ::_exit(127);
    }
#endif
    setEnvironment(kGrandchildRole, "");
}

// Waits (at most ten seconds) until the process that started this one has exited.
void waitForParentToExit()
{
#if defined(_WIN32)
    const DWORD parentId = static_cast<DWORD>(std::strtoul(std::getenv(kParentId), nullptr, 10));
    if (const HANDLE parent = OpenProcess(SYNCHRONIZE, FALSE, parentId)) {
        WaitForSingleObject(parent, 10000);
        CloseHandle(parent);
    }
#else
    const pid_t parent = ::getppid();
    for (int i = 0; i < 1000 && ::getppid() == parent; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
#endif
}

void ignoreInterrupt()
{
#if defined(_WIN32)
    SetConsoleCtrlHandler(nullptr, TRUE);
#else
    std::signal(SIGINT, SIG_IGN);
#endif
}

#if !defined(_WIN32)
constexpr const char *kDaemonRole = "FAKE_CHILD_IS_DAEMON";

int runDaemon()
{
    if (const char *pidFile = std::getenv("FAKE_CHILD_DAEMON_PID_FILE")) {
        std::ofstream(pidFile) << ::getpid();
    }
    std::printf("daemon running\n");
    std::fflush(stdout);
    std::this_thread::sleep_for(std::chrono::seconds(60));
    return 0;
}

void startDaemon(const char *self, const std::string &kind)
{
    if (::fork() != 0)
        return;
    ::setsid();
    if (kind == "clean") {
        const std::string role = std::string(kDaemonRole) + "=1";
        const char *pidFile = std::getenv("FAKE_CHILD_DAEMON_PID_FILE");
        const std::string pidSetting = std::string("FAKE_CHILD_DAEMON_PID_FILE=") + (pidFile ? pidFile : "");
        char *const arguments[] = {const_cast<char *>(self), nullptr};
        char *const environment[] = {const_cast<char *>(role.c_str()), const_cast<char *>(pidSetting.c_str()), nullptr};
        ::execve(self, arguments, environment);
        ::_exit(127);
    }
    ::_exit(runDaemon());
}
#endif

int runSilentGrandchild(const std::string &folder)
{
    std::fclose(stdout);
#if defined(_WIN32)
    const unsigned long self = GetCurrentProcessId();
#else
    const long self = ::getpid();
#endif
    std::ofstream(folder + "/grandchild.pid.part") << self;
    std::rename((folder + "/grandchild.pid.part").c_str(), (folder + "/grandchild.pid").c_str());
    for (int i = 0; i < 6000 && !std::ifstream(folder + "/grandchild.stop"); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return 0;
}

int runGrandchild()
{
    if (const char *folder = std::getenv("FAKE_CHILD_SILENT_GRANDCHILD"); folder && *folder)
        return runSilentGrandchild(folder);
    waitForParentToExit();
    const int lines = std::atoi(std::getenv("FAKE_CHILD_GRANDCHILD_LINES"));
    for (int i = 1; i <= lines; ++i) {
        std::printf("grandchild line %d\n", i);
        std::fflush(stdout);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return 0;
}

// Holds the memory and spins as FAKE_CHILD_HOLD_MB and FAKE_CHILD_SPIN ask, for `wait`.
void holdAndSpin(std::size_t megabytes, bool spin, std::chrono::milliseconds wait)
{
    std::vector<char> held(megabytes << 20);
    for (std::size_t page = 0; page < held.size(); page += 4096)
        held[page] = 1;
    std::printf("holding\n");
    std::fflush(stdout);
    const auto until = std::chrono::steady_clock::now() + wait;
    if (!spin)
        return std::this_thread::sleep_for(wait);
    volatile unsigned long long work = 0;
    while (std::chrono::steady_clock::now() < until)
        for (int step = 0; step < 100000; ++step)
            work = work + static_cast<unsigned long long>(step);
}

}  // namespace

int main(int argc, char *argv[])
{
#ifdef _WIN32
    // The output is copied byte for byte: the C runtime's text mode would turn
    // each "\n" into "\r\n", and a scripted "\r\n" into "\r\r\n".
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
#endif

    const char *role = std::getenv(kGrandchildRole);
    if (role && *role)
        return runGrandchild();
#if !defined(_WIN32)
    if (std::getenv(kDaemonRole))
        return runDaemon();
    if (const char *daemon = std::getenv("FAKE_CHILD_DAEMON"); daemon && *daemon)
        startDaemon(argv[0], daemon);
#endif

    if (const char *argsFile = std::getenv("FAKE_CHILD_ARGS_FILE")) {
        std::ofstream out(argsFile, std::ios::binary | std::ios::trunc);
        for (int i = 1; i < argc; ++i) {
            out << argv[i];
            out.put('\0');
        }
    }
    const char *lines = std::getenv("FAKE_CHILD_GRANDCHILD_LINES");
    const char *silent = std::getenv("FAKE_CHILD_SILENT_GRANDCHILD");
    if ((lines && *lines) || (silent && *silent))
        startGrandchild(argv[0]);
    if (const char *ignore = std::getenv("FAKE_CHILD_IGNORE_INTERRUPT"); ignore && *ignore)
        ignoreInterrupt();
    const char *waitMs = std::getenv("FAKE_CHILD_WAIT_MS");
    const char *holdMb = std::getenv("FAKE_CHILD_HOLD_MB");
    const char *spin = std::getenv("FAKE_CHILD_SPIN");
    if ((holdMb && *holdMb) || (spin && *spin)) {
        const auto wait = std::chrono::milliseconds(waitMs && *waitMs ? std::atoi(waitMs) : 60000);
        holdAndSpin(holdMb ? static_cast<std::size_t>(std::atoi(holdMb)) : 0, spin && *spin, wait);
        return 0;
    }
    const bool waits = waitMs && *waitMs;
    if (const char *outputFile = std::getenv("FAKE_CHILD_OUTPUT_FILE")) {
        std::ifstream in(outputFile, std::ios::binary);
        const std::string output((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::fwrite(output.data(), 1, output.size(), stdout);
        if (!waits)
            std::fflush(stdout);
    }
    if (waits)
        std::this_thread::sleep_for(std::chrono::milliseconds(std::atoi(waitMs)));
    std::fputs("noise on standard error\n", stderr);
    const char *exitCode = std::getenv("FAKE_CHILD_EXIT_CODE");
    return exitCode ? std::atoi(exitCode) : 0;
}
