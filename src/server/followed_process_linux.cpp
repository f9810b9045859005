// A process followed on Linux: a pidfd, which becomes readable when the
// process ends and names that process even once its id has been reused. On a
// kernel without pidfds, /proc is looked at every second, the process known
// by its id and its start time together.
#include "server/followed_process.h"

#include "server/tree_processes_linux.h"

#include <QSocketNotifier>
#include <QTimer>

#include <cerrno>
#include <csignal>
#include <fstream>
#include <limits>
#include <string>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

constexpr int kLookIntervalMs = 1000;

int openPidfd(pid_t process)
{
#if defined(SYS_pidfd_open)
    return static_cast<int>(::syscall(SYS_pidfd_open, process, 0));
#else
    errno = ENOSYS;
    return -1;
#endif
}

bool signalThroughPidfd(int pidfd, int signal)
{
#if defined(SYS_pidfd_send_signal)
    return ::syscall(SYS_pidfd_send_signal, pidfd, signal, nullptr, 0) == 0;
#else
    (void)pidfd;
    (void)signal;
    return false;
#endif
}

// When the system booted, from the "btime" line of /proc/stat; invalid when it does not say.
QDateTime bootTime()
{
    std::ifstream stat("/proc/stat");
    std::string key;
    while (stat >> key) {
        if (key == "btime") {
            qint64 seconds = 0;
            if (stat >> seconds)
                return QDateTime::fromSecsSinceEpoch(seconds);
            break;
        }
        stat.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
    }
    return {};
}

class LinuxFollowedProcess final : public FollowedProcess {
public:
    LinuxFollowedProcess(pid_t process, unsigned long long startTicks, int pidfd)
        : m_process(process), m_startTicks(startTicks), m_pidfd(pidfd)
    {
        if (m_pidfd >= 0) {
            m_notifier = new QSocketNotifier(m_pidfd, QSocketNotifier::Read, this);
            connect(m_notifier, &QSocketNotifier::activated, this, &LinuxFollowedProcess::finish);
            return;
        }
        auto *look = new QTimer(this);
        connect(look, &QTimer::timeout, this, [this] {
            if (!runs())
                finish();
        });
        look->start(kLookIntervalMs);
    }

    ~LinuxFollowedProcess() override
    {
        if (m_pidfd >= 0)
            ::close(m_pidfd);
    }

    QDateTime startedAt() const override
    {
        const QDateTime boot = bootTime();
        const long ticksPerSecond = ::sysconf(_SC_CLK_TCK);
        if (!boot.isValid() || ticksPerSecond <= 0)
            return {};
        return boot.addMSecs(
            static_cast<qint64>(m_startTicks * 1000 / static_cast<unsigned long long>(ticksPerSecond)));
    }

    std::vector<qint64> processIds() const override
    {
        if (m_finished || !runs())
            return {};
        const std::vector<pid_t> tree = processAndDescendants(m_process);
        return {tree.begin(), tree.end()};
    }

    void endByForce() override
    {
        if (m_finished)
            return;
        // Listed first: once the process has gone, its children belong to another parent.
        const std::vector<qint64> tree = processIds();
        for (const qint64 id : tree) {
            if (id != m_process)
                ::kill(static_cast<pid_t>(id), SIGKILL);
        }
        if (m_pidfd >= 0)
            signalThroughPidfd(m_pidfd, SIGKILL);
        else if (runs())
            ::kill(m_process, SIGKILL);
    }

private:
    // Whether the process still runs: its id names a living process that started when it did.
    bool runs() const { return processStartTicks(m_process) == m_startTicks; }

    void finish()
    {
        if (m_finished)
            return;
        m_finished = true;
        if (m_notifier)
            m_notifier->setEnabled(false);
        emit ended();
    }

    pid_t m_process;
    unsigned long long m_startTicks;
    int m_pidfd;
    QSocketNotifier *m_notifier = nullptr;
    bool m_finished = false;
};

}  // namespace

std::unique_ptr<FollowedProcess> followProcess(qint64 processId)
{
    const auto process = static_cast<pid_t>(processId);
    if (process <= 0)
        return nullptr;
    const int pidfd = openPidfd(process);
    if (pidfd < 0 && errno != ENOSYS)
        return nullptr;
    // Read after the pidfd was opened, so both name the same process.
    const unsigned long long startTicks = processStartTicks(process);
    if (startTicks == 0) {
        if (pidfd >= 0)
            ::close(pidfd);
        return nullptr;
    }
    return std::make_unique<LinuxFollowedProcess>(process, startTicks, pidfd);
}
