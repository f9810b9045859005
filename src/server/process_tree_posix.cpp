// The process tree on Linux: the child leads a process group of its own, which
// its descendants join, and writes into a pipe or a pty that every descendant
// inherits. A descendant can leave the group (setsid, as daemons do), so each
// tree also marks its processes with an environment variable of its own,
// which every descendant inherits, and finds them by it.
#include "server/process_tree.h"

#include "platform/process_usage_linux.h"
#include "server/tree_end_watch_linux.h"
#include "server/tree_processes_linux.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QSocketNotifier>

#include <atomic>
#include <string>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/types.h>
#include <termios.h>
#include <unistd.h>

namespace {

// The two ends of a tree's output: a pipe's, or a pty's (the application
// reads its controlling side, the processes write into the terminal).
struct OutputEnds {
    int read = -1;
    int write = -1;
};

OutputEnds openPipe()
{
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0)
        return {};
    return {fds[0], fds[1]};
}

// A pty in raw mode: what the program writes arrives byte for byte, with no
// echo and no "\n" turned into "\r\n". Reading its other side fails with EIO
// once no process holds the terminal, which ends the output as a pipe's end does.
OutputEnds openTerminal()
{
    const int controller = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (controller < 0)
        return {};
    char name[128];
    int terminal = -1;
    if (::grantpt(controller) == 0 && ::unlockpt(controller) == 0 && ::ptsname_r(controller, name, sizeof name) == 0)
        terminal = ::open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (terminal < 0) {
        ::close(controller);
        return {};
    }
    termios mode{};
    ::tcgetattr(terminal, &mode);
    ::cfmakeraw(&mode);
    ::tcsetattr(terminal, TCSANOW, &mode);
    const winsize size{50, 200, 0, 0};
    ::ioctl(terminal, TIOCSWINSZ, &size);
    return {controller, terminal};
}

// The environment variable that marks a tree's processes, and a value that no other tree has.
constexpr const char *kTreeMarkerName = "HARBRIX_PROCESS_TREE";

std::string newTreeMarkerValue()
{
    static std::atomic<unsigned> trees{0};
    return std::to_string(::getpid()) + "-" + std::to_string(++trees);
}

class PosixProcessTree final : public ProcessTree {
public:
    explicit PosixProcessTree(ProcessOutput output) : m_markerValue(newTreeMarkerValue())
    {
        const OutputEnds ends = output == ProcessOutput::Terminal ? openTerminal() : openPipe();
        m_readEnd = ends.read;
        m_writeEnd = ends.write;
        if (m_readEnd >= 0)
            ::fcntl(m_readEnd, F_SETFL, ::fcntl(m_readEnd, F_GETFL) | O_NONBLOCK);
    }

    ~PosixProcessTree() override
    {
        closeWriteEnd();
        closeReadEnd();
    }

    void prepare(QProcess &process) override
    {
        // QProcess sets the standard channels up before it calls the modifier,
        // so the pipe replaces the null device here. Only async-signal-safe calls.
        process.setStandardOutputFile(QProcess::nullDevice());
        QProcessEnvironment environment = process.processEnvironment();
        if (environment.isEmpty())
            environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QString::fromLatin1(kTreeMarkerName), QString::fromStdString(m_markerValue));
        process.setProcessEnvironment(environment);
        const int writeEnd = m_writeEnd;
        process.setChildProcessModifier([writeEnd] {
            ::setpgid(0, 0);
            if (writeEnd >= 0)
                ::dup2(writeEnd, STDOUT_FILENO);
        });
    }

    void attach(QProcess &process) override
    {
        m_group = static_cast<pid_t>(process.processId());
        // The child may not have reached its setpgid yet; doing it here as well
        // closes the window in which a signal to the group would miss it.
        ::setpgid(m_group, m_group);
        closeWriteEnd();
        if (m_readEnd < 0)
            return emitEndLater();
        m_notifier = new QSocketNotifier(m_readEnd, QSocketNotifier::Read, this);
        connect(m_notifier, &QSocketNotifier::activated, this, &PosixProcessTree::readAvailable);
    }

    void abandon() override
    {
        closeWriteEnd();
        closeReadEnd();
    }

    bool hasLiveProcess() const override
    {
        // A process that has ended and waits to be reaped by another parent runs no more.
        return m_group > 0 && !treeProcesses(m_group, marker()).empty();
    }

    void watchForLastProcess() override
    {
        if (m_group <= 0) {
            QMetaObject::invokeMethod(this, &ProcessTree::lastProcessEnded, Qt::QueuedConnection);
            return;
        }
        if (!m_endWatch) {
            m_endWatch = new TreeEndWatch([this] { return treeProcesses(m_group, marker()); }, this);
            connect(m_endWatch, &TreeEndWatch::noProcessRuns, this, &ProcessTree::lastProcessEnded);
        }
        m_endWatch->start();
    }

    std::vector<qint64> processIds() const override
    {
        if (m_group <= 0)
            return {};
        const std::vector<pid_t> processes = treeProcesses(m_group, marker());
        return {processes.begin(), processes.end()};
    }

    ProcessesUsage usage() const override
    {
        if (m_group <= 0)
            return {};
        // Walked down from the child, which is cheap enough to do every few
        // seconds; the whole list of /proc only once the child has gone.
        if (const std::optional<ProcessesUsage> used = measureProcessAndDescendants(m_group))
            return *used;
        const std::vector<pid_t> processes = treeProcesses(m_group, marker());
        return measureProcesses({processes.begin(), processes.end()});
    }

    bool interrupt() override
    {
        if (m_group <= 0 || ::kill(-m_group, SIGINT) != 0)
            return false;
        signalEscapedProcesses(SIGINT);
        return true;
    }

    void endByForce() override
    {
        if (m_group <= 0)
            return;
        ::kill(-m_group, SIGKILL);
        // A few rounds, for a process that starts another while it is being ended.
        for (int round = 0; round < 3 && signalEscapedProcesses(SIGKILL) > 0; ++round) {}
    }

private:
    std::string marker() const { return std::string(kTreeMarkerName) + "=" + m_markerValue; }

    // Signals the tree's processes outside its group; gives how many there were.
    int signalEscapedProcesses(int signal) const
    {
        int signalled = 0;
        for (const pid_t process : treeProcesses(0, marker())) {
            if (::getpgid(process) != m_group && ::kill(process, signal) == 0)
                ++signalled;
        }
        return signalled;
    }

    void readAvailable()
    {
        if (m_readEnd < 0)
            return;
        char buffer[64 * 1024];
        for (;;) {
            const ssize_t got = ::read(m_readEnd, buffer, sizeof buffer);
            if (got > 0) {
                emit outputArrived(QByteArray(buffer, got));
                // Give the loop back after one buffer: a flooding tree must not starve it.
                return;
            }
            if (got < 0 && errno == EINTR)
                continue;
            if (got < 0 && errno == EAGAIN)
                return;
            // End of file, or an error that ends the stream the same way (a pty
            // whose last writer has gone says EIO).
            closeReadEnd();
            emit outputEnded();
            return;
        }
    }

    void emitEndLater() { QMetaObject::invokeMethod(this, &ProcessTree::outputEnded, Qt::QueuedConnection); }

    void closeWriteEnd()
    {
        if (m_writeEnd >= 0)
            ::close(m_writeEnd);
        m_writeEnd = -1;
    }

    void closeReadEnd()
    {
        // Called from the notifier's own signal, so it goes once that has returned.
        if (m_notifier) {
            m_notifier->setEnabled(false);
            m_notifier->deleteLater();
        }
        m_notifier = nullptr;
        if (m_readEnd >= 0)
            ::close(m_readEnd);
        m_readEnd = -1;
    }

    std::string m_markerValue;
    int m_readEnd = -1;
    int m_writeEnd = -1;
    pid_t m_group = 0;
    QSocketNotifier *m_notifier = nullptr;
    TreeEndWatch *m_endWatch = nullptr;
};

}  // namespace

std::unique_ptr<ProcessTree> makeProcessTree(ProcessOutput output)
{
    return std::make_unique<PosixProcessTree>(output);
}
