#pragma once

#include "platform/clock.h"
#include "platform/process_usage.h"
#include "server/usage_warnings.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>

#include <chrono>
#include <functional>
#include <string>
#include <optional>
#include <vector>

class Notifications;
class ProcessRegistry;
class ProcessRun;
class ServerOwner;

// Looks at each running server's whole process tree every so often, as the
// registry's clock counts time, and hands what it found to the server's
// owner: the tree's share of the PC's processor time since the look before,
// the memory it holds and the players online. Each look also weighs the
// warnings (memory, and the free space of the world's and backups' disks),
// which the owner shows and announces once per crossing. Nothing is looked at
// while no server runs.
class UsageSampler final : public QObject {
    Q_OBJECT

public:
    // How often while the window shows the figures, and while nobody sees them.
    static constexpr std::chrono::seconds kShownInterval{5};
    static constexpr std::chrono::seconds kHiddenInterval{60};
    // Disks fill slowly: their free space is read at most this often.
    static constexpr std::chrono::seconds kDiskInterval{60};

    // The players come from `notifications`' watches, when given; `pc` is what
    // the figures are shares of.
    UsageSampler(ProcessRegistry &registry, const Notifications *notifications, PcResources pc = pcResources(),
                 QObject *parent = nullptr);

    // Whether the window that shows the figures is on the screen.
    void setWindowShown(bool shown);
    bool isWindowShown() const { return m_shown; }
    // The warnings' lines, asked at each look so that a change of the settings counts from the next one.
    void setWarningLimits(std::function<UsageWarningLimits()> limits) { m_limits = std::move(limits); }
    // Whether a look is due: some server runs.
    bool isLooking() const { return m_wait != nullptr; }

private:
    struct Watched {
        std::string installDir;
        QPointer<ProcessRun> run;
        // What the tree had used at the look before, and when that was.
        std::optional<ProcessesUsage> before;
        Clock::TimePoint beforeAt;
        std::optional<Clock::TimePoint> disksReadAt;
        UsageWarnings warnings;
    };

    void follow();
    void look();
    void lookAt(ServerOwner &owner, ProcessRun &run, Watched &watched, Clock::TimePoint now);
    void readDisks(const std::string &installDir, Watched &watched, const UsageWarningLimits &limits);
    std::optional<int> playersOn(const std::string &installDir) const;
    // The running servers' runs by their install directories' keys.
    std::vector<std::pair<std::string, ProcessRun *>> runningServers() const;
    void lookAgainAt(Clock::TimePoint when);
    void stopLooking();
    std::chrono::seconds interval() const { return m_shown ? kShownInterval : kHiddenInterval; }

    ProcessRegistry &m_registry;
    const Notifications *m_notifications;
    PcResources m_pc;
    std::function<UsageWarningLimits()> m_limits = [] { return UsageWarningLimits{}; };
    QHash<QString, Watched> m_watched;
    // The context of the wait for the next look, while one is due.
    QObject *m_wait = nullptr;
    std::optional<Clock::TimePoint> m_lastLook;
    bool m_shown = true;
};
