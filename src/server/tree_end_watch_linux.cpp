#include "server/tree_end_watch_linux.h"

#include <QSocketNotifier>
#include <QTimer>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <sys/syscall.h>
#include <csignal>
#include <unistd.h>

namespace {

// Only for processes that no pidfd holds: rarely enough to cost nothing, often
// enough that a run is known to have ended within moments.
constexpr std::chrono::seconds kSlowLookInterval{5};
// A process may start another just before it ends: each round holds what the
// last listing found and lists the tree again.
constexpr int kHoldRounds = 3;
// How soon, and how many times, a tree with an ended process still listed is looked at again.
constexpr std::chrono::milliseconds kQuickLookInterval{100};
constexpr int kQuickLooks = 20;

int openPidfd(pid_t process)
{
#if defined(SYS_pidfd_open)
    return static_cast<int>(::syscall(SYS_pidfd_open, process, 0));
#else
    (void)process;
    errno = ENOSYS;
    return -1;
#endif
}

bool listed(const std::vector<pid_t> &processes, pid_t process)
{
    return std::find(processes.begin(), processes.end(), process) != processes.end();
}

}  // namespace

TreeEndWatch::TreeEndWatch(std::function<std::vector<pid_t>()> living, QObject *parent)
    : QObject(parent), m_living(std::move(living)), m_slowLook(new QTimer(this))
{
    m_slowLook->setInterval(kSlowLookInterval);
    m_slowLook->setTimerType(Qt::VeryCoarseTimer);
    connect(m_slowLook, &QTimer::timeout, this, &TreeEndWatch::look);
}

TreeEndWatch::~TreeEndWatch()
{
    for (auto &[process, hold] : m_holds)
        ::close(hold.pidfd);
}

void TreeEndWatch::start()
{
    m_watching = true;
    look();
}

void TreeEndWatch::look()
{
    if (!m_watching)
        return;
    std::vector<pid_t> living = m_living();
    for (int round = 0; round < kHoldRounds && !living.empty(); ++round) {
        bool heldMore = false;
        for (const pid_t process : living)
            heldMore = (!m_holds.contains(process) && hold(process)) || heldMore;
        if (!heldMore)
            break;
        // An id listed before its pidfd was opened may since name another
        // program: a hold is kept only for what the next listing still finds.
        living = m_living();
    }
    for (auto it = m_holds.begin(); it != m_holds.end();) {
        const pid_t process = (it++)->first;
        if (!listed(living, process))
            release(process);
    }
    if (living.empty()) {
        m_watching = false;
        m_slowLook->stop();
        emit noProcessRuns();
        return;
    }
    const bool allHeld = std::all_of(living.begin(), living.end(), [this](pid_t process) {
        const auto held = m_holds.find(process);
        return held != m_holds.end() && !held->second.ended;
    });
    if (allHeld)
        return m_slowLook->stop();
    if (!m_slowLook->isActive())
        m_slowLook->start();
    // A process that has ended, and is listed still until its parent has
    // reaped it, is gone within moments: the tree is looked at again soon,
    // not only at the next slow look.
    const bool ending = std::any_of(living.begin(), living.end(), [this](pid_t process) {
        const auto held = m_holds.find(process);
        return held == m_holds.end() ? ::kill(process, 0) != 0 && errno == ESRCH : held->second.ended;
    });
    if (ending && m_quickLooks < kQuickLooks) {
        ++m_quickLooks;
        QTimer::singleShot(kQuickLookInterval, this, &TreeEndWatch::look);
    }
}

bool TreeEndWatch::hold(pid_t process)
{
    const int pidfd = openPidfd(process);
    if (pidfd < 0)
        return false;
    auto *notifier = new QSocketNotifier(pidfd, QSocketNotifier::Read, this);
    m_holds[process] = {pidfd, notifier, false};
    connect(notifier, &QSocketNotifier::activated, this, [this, process] {
        // A pidfd stays readable once its process has ended: it is not listened to again.
        const auto held = m_holds.find(process);
        if (held == m_holds.end())
            return;
        held->second.ended = true;
        held->second.notifier->setEnabled(false);
        look();
    });
    return true;
}

void TreeEndWatch::release(pid_t process)
{
    const auto held = m_holds.find(process);
    if (held == m_holds.end())
        return;
    // It may be the notifier whose signal is being handled: it goes once that has returned.
    held->second.notifier->setEnabled(false);
    held->second.notifier->deleteLater();
    ::close(held->second.pidfd);
    m_holds.erase(held);
}
