// The process tree on Linux: the child leads a process group of its own, which
// its descendants join, and writes into a pipe or a pty that every descendant
// inherits.
#include "server/process_tree.h"

#include <QProcess>
#include <QSocketNotifier>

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

class PosixProcessTree final : public ProcessTree {
public:
    explicit PosixProcessTree(ProcessOutput output)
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
        // A group exists while any of its members does, zombies included.
        return m_group > 0 && (::kill(-m_group, 0) == 0 || errno == EPERM);
    }

    bool interrupt() override
    {
        return m_group > 0 && ::kill(-m_group, SIGINT) == 0;
    }

    void endByForce() override
    {
        if (m_group > 0)
            ::kill(-m_group, SIGKILL);
    }

private:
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

    void emitEndLater()
    {
        QMetaObject::invokeMethod(this, &ProcessTree::outputEnded, Qt::QueuedConnection);
    }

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

    int m_readEnd = -1;
    int m_writeEnd = -1;
    pid_t m_group = 0;
    QSocketNotifier *m_notifier = nullptr;
};

}  // namespace

std::unique_ptr<ProcessTree> makeProcessTree(ProcessOutput output)
{
    return std::make_unique<PosixProcessTree>(output);
}
