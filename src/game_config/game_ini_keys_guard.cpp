/*
 * Watches a settings page for keys that belong in Game.ini and offers to move them there. Each
 * signal of a finished load, reload or save leads to update(), which compares the document's keys
 * with belongsInGameIni and shows or clears one warning. The warning's button calls move(), which
 * works on the files in the background and then has the page read its file again. No state is kept
 * between checks beyond the warning itself.
 */
#include "game_config/game_ini_keys_guard.h"

#include "game_config/game_rules_keys.h"
#include "game_config/game_settings_page.h"
#include "ini_file/game_settings_location.h"
#include "ini_file/key_line_move.h"
#include "platform/background_work.h"
#include "platform/clock.h"
#include "platform/native_path.h"
#include "ui/guard_banner.h"

#include <QCoreApplication>
#include <QStringList>

#include <algorithm>

// A namespace-scope const is local to its source file by default; the header's extern declaration
// is what lets others use this one.
const char *const kGameIniKeysWarning = "gameIniKeys";

namespace {

std::vector<std::string> keysForGameIni(const IniDocument &document)
{
    std::vector<std::string> keys;
    // A document without the section counts as one without keys.
    for (const std::string &key : document.keysOf(kServerSettingsSection).value_or(std::vector<std::string>{})) {
        if (belongsInGameIni(key))
            keys.push_back(key);
    }
    return keys;
}

void move(GameSettingsPage &page, std::vector<std::string> keys)
{
    GuardBanner *banner = page.guardArea();
    const QString id = QString::fromLatin1(kGameIniKeysWarning);
    // The move rewrites the file on disk: edits not saved yet would be lost to it.
    if (page.hasUnsavedEdits()) {
        // The id differs from the main warning's, so dismissing this one leaves the main warning
        // and its button in place.
        banner->showWarning(id + QStringLiteral("Unsaved"),
                            QCoreApplication::translate("GameIniKeysGuard",
                                                        "Save or reload the game settings before moving keys out of "
                                                        "them."),
                            {{QCoreApplication::translate("GameIniKeysGuard", "Dismiss"),
                              [banner, id] { banner->clearWarning(id + QStringLiteral("Unsaved")); }}});
        return;
    }
    // The page must have a file path by now, and that path must end in kServerSettingsFileEnding:
    // the next step cuts off that many characters to get the folder.
    const std::string &settingsFile = *page.iniFilePath();
    const std::string folder =
        settingsFile.substr(0, settingsFile.size() - std::string(kServerSettingsFileEnding).size());
    const KeyLineMove lines{nativePath(settingsFile), kServerSettingsSection, nativePath(gameRulesFilePath(folder)),
                            kGameRulesSection, std::move(keys)};
    // The job works on its own copies of the move and of the time, which is read before the job
    // starts, so it does not touch the page.
    runInBackground(
        &page, [lines, now = systemClock().nowAsDateTime()] { return moveKeyLines(lines, now); },
        [&page, banner, id](const QString &error) {
            // An empty text means success; anything else is the reason, shown under the main
            // warning's id.
            if (!error.isEmpty()) {
                banner->showWarning(
                    id, QCoreApplication::translate("GameIniKeysGuard", "The keys were not moved: %1.").arg(error),
                    {{QCoreApplication::translate("GameIniKeysGuard", "Dismiss"),
                      [banner, id] { banner->clearWarning(id); }}});
                return;
            }
            // The page still holds the moved keys, and saving it could write them back; reading
            // again brings it in line with the file.
            page.readFileAgain();
        });
}

void update(GameSettingsPage &page)
{
    // Without a banner or a loaded document there is nothing to judge, and a warning already shown
    // is left alone.
    GuardBanner *banner = page.guardArea();
    if (!banner || !page.isLoaded())
        return;
    const QString id = QString::fromLatin1(kGameIniKeysWarning);
    std::vector<std::string> keys = keysForGameIni(*page.iniConfig());
    if (keys.empty()) {
        banner->clearWarning(id);
        return;
    }
    QStringList names;
    for (const std::string &key : keys)
        names.append(QString::fromStdString(key));
    // The button keeps a copy of the keys, so it moves the ones this warning names even if the
    // document has changed since.
    banner->showWarning(
        id,
        QCoreApplication::translate("GameIniKeysGuard",
                                    "These keys belong in Game.ini, where the game reads them; here "
                                    "they do nothing and the server drops them when it stops: %1.")
            .arg(names.join(QStringLiteral(", "))),
        {{QCoreApplication::translate("GameIniKeysGuard", "Move to Game.ini"), [&page, keys] { move(page, keys); }}});
}

}  // namespace

// Nothing is checked during the call itself: the first look comes with the next of these signals,
// so connect before the page loads.
void pointOutGameIniKeys(GameSettingsPage &page)
{
    // The page is the context of each connection: once it has gone, nothing runs.
    QObject::connect(&page, &GameSettingsPage::loadingEnded, &page, [&page] { update(page); });
    QObject::connect(&page, &GameSettingsPage::reloaded, &page, [&page] { update(page); });
    QObject::connect(&page, &GameSettingsPage::saveFinished, &page, [&page] { update(page); });
}
