#pragma once

#include "preferences/server_settings.h"
#include "server/restart_times.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class PreferenceStore;

// What one server does by itself while it runs: when it is restarted each
// day, whether it is started again after a crash (and how often at most),
// whether and how often SteamCMD is asked for a newer build and whether one
// is installed by itself, and whether and how often its world is backed up.
//
// The first server keeps these values at the top level, where they were
// stored when they were shared by every server; another server reads its own
// and, for a value it has none of, the first server's, so an installation
// from then keeps each server's schedule as it was. A change to the first
// server's value is first written into each other server that followed it, so
// that it changes the first server alone.
class ServerScheduleSettings final {
public:
    // `others` are the servers besides the first, whose values a change of the first server's keeps.
    ServerScheduleSettings(PreferenceStore &store, ServerId id, std::vector<ServerId> others)
        : m_store(&store), m_id(id), m_others(std::move(others))
    {
    }

    ServerId id() const { return m_id; }

    // The stored times when they are valid; none otherwise.
    RestartTimes restartTimes() const;
    bool restartAfterCrash() const;
    std::int64_t crashRestartLimit() const;
    std::int64_t crashRestartWindowMinutes() const;
    bool checkForUpdates() const;
    std::int64_t updateCheckMinutes() const;
    bool automaticUpdates() const;
    bool worldBackups() const;
    std::int64_t backupEveryHours() const;
    // Whether it is started when Harbrix starts: only when the host chose so for this server.
    bool startWithHarbrix() const;

    void restartTimes(const RestartTimes &value);
    void restartAfterCrash(bool value);
    void crashRestartLimit(std::int64_t value);
    void crashRestartWindowMinutes(std::int64_t value);
    void checkForUpdates(bool value);
    void updateCheckMinutes(std::int64_t value);
    void automaticUpdates(bool value);
    void worldBackups(bool value);
    void backupEveryHours(std::int64_t value);
    void startWithHarbrix(bool value);

private:
    // Writes `value` as this server's `key`, keeping what the other servers read.
    template <typename Key, typename Value> void write(const Key &key, const Value &value);

    PreferenceStore *m_store;
    ServerId m_id;
    std::vector<ServerId> m_others;
};

// The restart times of a server that joins a cluster after `earlier` servers
// of it: theirs, each `step` later per server before it, so that the maps of
// one cluster do not all go down at once ("04:00" → "04:10" for the second).
RestartTimes staggeredRestartTimes(const RestartTimes &times, int earlier, int stepMinutes = 10);
