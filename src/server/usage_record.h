#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <optional>

// What one look at a running server's whole process tree found.
struct UsageSample {
    std::chrono::system_clock::time_point at;
    // The tree's share of the whole PC's processor time since the look
    // before (0 to 1, all cores together); nothing at the first look.
    std::optional<double> cpuShareOfPc;
    // The memory the tree's processes hold (working sets; resident sets on Linux).
    std::uint64_t memoryBytes = 0;
    // Players online by the last ListPlayers answer; nothing without a remote console.
    std::optional<int> players;
};

// The last hour of one server's looks, oldest first, kept in memory only:
// what the server's row and its graph show.
class UsageRecord {
public:
    static constexpr std::chrono::hours kKept{1};

    // Keeps `sample` and lets go of those more than kKept older than it.
    void add(const UsageSample &sample);
    void clear() { m_samples.clear(); }
    const std::deque<UsageSample> &samples() const { return m_samples; }
    // The newest look, or nullptr before one.
    const UsageSample *latest() const { return m_samples.empty() ? nullptr : &m_samples.back(); }

private:
    std::deque<UsageSample> m_samples;
};
