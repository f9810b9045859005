// The process tree on Linux: the child leads a process group of its own, which
// its descendants join, and writes into a pipe that every descendant inherits.
#include "server/process_tree.h"

#include <QProcess>
#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/types.h>
#include <unistd.h>

namespace {

class PosixProcessTree final : public ProcessTree {
public:
    PosixProcessTree()
    {
        int fds[2];
        if (::pipe2(fds, O_CLOEXEC) != 0)
            return;
        m_readEnd = fds[0];
        m_writeEnd = fds[1];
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
            // End of file (or an error that ends the stream the same way).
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

std::unique_ptr<ProcessTree> makeProcessTree()
{
    return std::make_unique<PosixProcessTree>();
}
