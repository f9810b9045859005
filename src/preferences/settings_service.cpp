#include "preferences/settings_service.h"

#include "preferences/preference_keys.h"
#include "preferences/preference_store.h"

#include <utility>

namespace {

std::string read(const PreferenceStore &store, const preference_keys::TextKey &key)
{
    return store.text(key.name).value_or(std::string(key.defaultValue));
}

bool read(const PreferenceStore &store, const preference_keys::BoolKey &key)
{
    return store.flag(key.name).value_or(key.defaultValue);
}

std::int64_t read(const PreferenceStore &store, const preference_keys::IntKey &key)
{
    return store.integer(key.name).value_or(key.defaultValue);
}

}  // namespace

std::string SettingsService::commandPath() const { return read(*m_store, preference_keys::commandPath); }
std::string SettingsService::loginId() const { return read(*m_store, preference_keys::loginId); }
bool SettingsService::useAnonymousAccess() const { return read(*m_store, preference_keys::useAnonymousAccess); }
bool SettingsService::restartAfterCrash() const { return read(*m_store, preference_keys::restartAfterCrash); }
bool SettingsService::checkForUpdates() const { return read(*m_store, preference_keys::checkForUpdates); }
bool SettingsService::automaticUpdates() const { return read(*m_store, preference_keys::automaticUpdates); }
bool SettingsService::keepInTray() const { return read(*m_store, preference_keys::keepInTray); }
std::int64_t SettingsService::crashRestartLimit() const { return read(*m_store, preference_keys::crashRestartLimit); }
std::int64_t SettingsService::crashRestartWindowMinutes() const
{
    return read(*m_store, preference_keys::crashRestartWindowMinutes);
}
std::int64_t SettingsService::updateCheckMinutes() const { return read(*m_store, preference_keys::updateCheckMinutes); }

RestartTimes SettingsService::restartTimes() const
{
    return parseRestartTimes(read(*m_store, preference_keys::restartTimes)).value_or(RestartTimes{});
}

bool SettingsService::worldBackups() const { return read(*m_store, preference_keys::worldBackups); }
std::int64_t SettingsService::backupEveryHours() const { return read(*m_store, preference_keys::backupEveryHours); }
std::int64_t SettingsService::keptBackups() const { return read(*m_store, preference_keys::keptBackups); }
std::int64_t SettingsService::backupSizeLimitGb() const { return read(*m_store, preference_keys::backupSizeLimitGb); }
std::int64_t SettingsService::hourlyBackupsKept() const { return read(*m_store, preference_keys::hourlyBackupsKept); }
std::int64_t SettingsService::dailyBackupsKept() const { return read(*m_store, preference_keys::dailyBackupsKept); }
std::int64_t SettingsService::weeklyBackupsKept() const { return read(*m_store, preference_keys::weeklyBackupsKept); }
std::int64_t SettingsService::memoryWarningPercent() const
{
    return read(*m_store, preference_keys::memoryWarningPercent);
}
std::int64_t SettingsService::freeDiskWarningGb() const { return read(*m_store, preference_keys::freeDiskWarningGb); }
std::string SettingsService::downloadHost() const { return read(*m_store, preference_keys::downloadHost); }

NotificationChoices SettingsService::notificationChoices() const
{
    return {kindsOnExcept(read(*m_store, preference_keys::notificationsOffInDiscord)),
            kindsOnExcept(read(*m_store, preference_keys::notificationsOffOnDesktop))};
}

void SettingsService::notificationChoices(const NotificationChoices &value)
{
    m_store->setText(preference_keys::notificationsOffInDiscord.name, offKindsText(value.discord));
    m_store->setText(preference_keys::notificationsOffOnDesktop.name, offKindsText(value.desktop));
}

LanguageChoice SettingsService::language() const
{
    return parseLanguageChoice(read(*m_store, preference_keys::language)).value_or(LanguageChoice::System);
}

std::string SettingsService::password() const
{
    // Older versions kept the password in the preferences; it is read from there
    // until the next password write moves it into the credential store.
    if (auto entry = m_store->passwordEntry())
        return *std::move(entry);
    return read(*m_store, preference_keys::password);
}

void SettingsService::commandPath(std::string_view value)
{
    m_store->setText(preference_keys::commandPath.name, value);
}
void SettingsService::loginId(std::string_view value) { m_store->setText(preference_keys::loginId.name, value); }
void SettingsService::useAnonymousAccess(bool value)
{
    m_store->setFlag(preference_keys::useAnonymousAccess.name, value);
}
void SettingsService::checkForUpdates(bool value) { schedule(firstServerId).checkForUpdates(value); }
void SettingsService::restartAfterCrash(bool value) { schedule(firstServerId).restartAfterCrash(value); }
void SettingsService::restartTimes(const RestartTimes &value) { schedule(firstServerId).restartTimes(value); }
void SettingsService::automaticUpdates(bool value) { schedule(firstServerId).automaticUpdates(value); }
void SettingsService::keepInTray(bool value) { m_store->setFlag(preference_keys::keepInTray.name, value); }
void SettingsService::crashRestartLimit(std::int64_t value) { schedule(firstServerId).crashRestartLimit(value); }
void SettingsService::crashRestartWindowMinutes(std::int64_t value)
{
    schedule(firstServerId).crashRestartWindowMinutes(value);
}
void SettingsService::updateCheckMinutes(std::int64_t value) { schedule(firstServerId).updateCheckMinutes(value); }
void SettingsService::worldBackups(bool value) { schedule(firstServerId).worldBackups(value); }
void SettingsService::backupEveryHours(std::int64_t value) { schedule(firstServerId).backupEveryHours(value); }
void SettingsService::keptBackups(std::int64_t value) { m_store->setInteger(preference_keys::keptBackups.name, value); }
void SettingsService::backupSizeLimitGb(std::int64_t value)
{
    m_store->setInteger(preference_keys::backupSizeLimitGb.name, value);
}
void SettingsService::hourlyBackupsKept(std::int64_t value)
{
    m_store->setInteger(preference_keys::hourlyBackupsKept.name, value);
}
void SettingsService::dailyBackupsKept(std::int64_t value)
{
    m_store->setInteger(preference_keys::dailyBackupsKept.name, value);
}
void SettingsService::weeklyBackupsKept(std::int64_t value)
{
    m_store->setInteger(preference_keys::weeklyBackupsKept.name, value);
}

void SettingsService::memoryWarningPercent(std::int64_t value)
{
    m_store->setInteger(preference_keys::memoryWarningPercent.name, value);
}
void SettingsService::freeDiskWarningGb(std::int64_t value)
{
    m_store->setInteger(preference_keys::freeDiskWarningGb.name, value);
}

void SettingsService::language(LanguageChoice value)
{
    m_store->setText(preference_keys::language.name, languageChoiceName(value));
}

void SettingsService::password(std::string_view value, std::function<void(bool stored)> stored)
{
    // The copy an older version left in the preferences goes only once the credential
    // store holds the password, so a failed write loses nothing at the next start.
    // The store outlives every answer of its credential store.
    PreferenceStore *store = m_store;
    m_store->setPasswordEntry(value, [store, stored = std::move(stored)](bool taken) {
        if (taken && store->text(preference_keys::password.name))
            store->remove(preference_keys::password.name);
        if (stored)
            stored(taken);
    });
}

void SettingsService::clearAll(std::function<void()> done)
{
    m_store->deletePasswordEntry();
    m_store->clear(std::move(done));
}
