#pragma once

#include "preferences/language_choice.h"
#include "preferences/server_schedule_settings.h"
#include "preferences/server_settings.h"
#include "server/notification_choices.h"
#include "server/restart_times.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

class PreferenceStore;

// Typed access to the preferences, each read giving the stored value or the
// key's default. The password follows the credential-store rule. The values
// of one server are those of server(id) and schedule(id); those here are
// shared by all servers, but for the schedule's, which are the first server's.
class SettingsService final {
public:
    explicit SettingsService(PreferenceStore &store) : m_store(&store) {}
    PreferenceStore &store() const { return *m_store; }

    ServerSettings server(ServerId id) const { return {*m_store, id}; }
    // What the server `id` does by itself while it runs.
    ServerScheduleSettings schedule(ServerId id) const { return {*m_store, id, serverIds()}; }
    // The first server, then the others in the order they were added.
    std::vector<ServerId> serverIds() const;
    // Adds a server that is (or will be) installed in `installDir`, last in
    // the list, with every other value at its default.
    ServerId addServer(std::string_view installDir);
    // Removes the server `id` and all its values; false for the first server,
    // which cannot be removed, and for an id that is not in the list.
    bool removeServer(ServerId id);
    // Gives the server `id`, which has just joined its cluster, the restart
    // times of the cluster's first server, each 10 minutes later for every
    // server of the cluster before it, so that its maps go down one by one.
    void staggerRestartsInCluster(ServerId id);
    // The server the home screen acts on: the one chosen last while it is in the list, else the first.
    ServerId chosenServer() const;
    void chosenServer(ServerId id);

    std::string commandPath() const;
    std::string loginId() const;
    std::string password() const;
    bool useAnonymousAccess() const;
    // The schedule's values here are the first server's (see ServerScheduleSettings).
    bool restartAfterCrash() const;
    bool checkForUpdates() const;
    // The stored times when they are valid; none otherwise.
    RestartTimes restartTimes() const;
    bool automaticUpdates() const;
    bool keepInTray() const;
    std::int64_t crashRestartLimit() const;
    std::int64_t crashRestartWindowMinutes() const;
    std::int64_t updateCheckMinutes() const;
    bool worldBackups() const;
    std::int64_t backupEveryHours() const;
    std::int64_t keptBackups() const;
    std::int64_t backupSizeLimitGb() const;
    std::int64_t hourlyBackupsKept() const;
    std::int64_t dailyBackupsKept() const;
    std::int64_t weeklyBackupsKept() const;
    std::string downloadHost() const;
    // When the host is warned: a server's share of the PC's memory in percent, the gigabytes free on its disks.
    std::int64_t memoryWarningPercent() const;
    std::int64_t freeDiskWarningGb() const;
    NotificationChoices notificationChoices() const;
    // The stored choice, or the system's language when none (or an unknown one) is stored.
    LanguageChoice language() const;

    void commandPath(std::string_view value);
    void loginId(std::string_view value);
    // `stored` (may be empty) learns whether the credential store took the password;
    // when it did not, the password lasts only until the application ends.
    void password(std::string_view value, std::function<void(bool stored)> stored = {});
    void useAnonymousAccess(bool value);
    void restartAfterCrash(bool value);
    void checkForUpdates(bool value);
    void restartTimes(const RestartTimes &value);
    void automaticUpdates(bool value);
    void keepInTray(bool value);
    void crashRestartLimit(std::int64_t value);
    void crashRestartWindowMinutes(std::int64_t value);
    void updateCheckMinutes(std::int64_t value);
    void worldBackups(bool value);
    void backupEveryHours(std::int64_t value);
    void keptBackups(std::int64_t value);
    void backupSizeLimitGb(std::int64_t value);
    void hourlyBackupsKept(std::int64_t value);
    void dailyBackupsKept(std::int64_t value);
    void weeklyBackupsKept(std::int64_t value);
    void memoryWarningPercent(std::int64_t value);
    void freeDiskWarningGb(std::int64_t value);
    void language(LanguageChoice value);
    void notificationChoices(const NotificationChoices &value);

    // Clears every preference and the password entry; `done` runs when the store has finished.
    void clearAll(std::function<void()> done);

private:
    PreferenceStore *m_store;
};
