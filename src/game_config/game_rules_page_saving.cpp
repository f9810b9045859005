// The game rules screen's save with its guards, leaving with unsaved edits,
// restoring a backup and moving keys to the other file.
#include "game_config/game_rules_keys.h"
#include "game_config/game_rules_page.h"
#include "game_config/game_settings_restore_dialog.h"
#include "ini_file/game_settings_location.h"
#include "ini_file/ini_handler.h"
#include "ini_file/key_line_move.h"
#include "ini_file/settings_backups.h"
#include "ini_file/settings_file_restore.h"
#include "platform/background_work.h"
#include "platform/clock.h"
#include "platform/native_path.h"
#include "ui/guard_banner.h"
#include "ui/leave_question.h"
#include "ui/navigation_stack.h"
#include "ui/notice.h"

#include <QDir>
#include <QEvent>

void GameRulesPage::_onSavePressed()
{
    _saveGuarded(false, [this](bool saved) {
        Notice::show(this, saved ? tr("Game.ini was saved.") : tr("Game.ini was not saved."));
        emit saveFinished(saved);
    });
}

// `done` runs when the save has ended, whether it succeeded or not, and after the counts and
// warnings are up to date. Notices and the saveFinished signal are left to the callers.
void GameRulesPage::_saveGuarded(bool overwriteChangedFile, std::function<void(bool saved)> done)
{
    // A file that is new gets the section the game reads, even when no rule is set yet.
    _lines.addSection(kGameRulesSection);
    // The game writes the folder when it first runs; a server not run yet has none.
    QDir().mkpath(nativePath(_configFolder));
    // The count is taken together with the text that is handed over, because edits can go on while
    // the save runs. If it is 7 now and 8 when the save ends, _savedGeneration becomes 7 and the
    // page still has an unsaved edit.
    const int generation = _editGeneration;
    // Overwriting lifts only the check for a changed file; the backup of the replaced file is
    // asked for in both cases.
    const IniHandler::SaveGuards guards{.refuseChangedFile = !overwriteChangedFile, .backUpReplacedFile = true};
    _iniHandler->saveTextGuarded(
        _lines.text(), guards, this,
        [this, generation, done = std::move(done)](const Result<Done, IniHandler::SaveWhy> &saved) {
            if (saved) {
                _savedGeneration = generation;
                _guardArea->clearWarning(kChangedOnDiskWarning);
                _guardArea->clearWarning(kSaveFailedWarning);
            } else if (saved.failure().kind == IniHandler::SaveFailure::ChangedOnDisk) {
                // This failure gets its own warning with two ways out, since pressing Save again
                // would pass the same guard and be refused again.
                _showChangedOnDisk();
            } else {
                _guardArea->showWarning(kSaveFailedWarning,
                                        tr("Game.ini was not saved: %1.").arg(saved.failure().reason),
                                        {{tr("Dismiss"), [this] { _guardArea->clearWarning(kSaveFailedWarning); }}});
            }
            done(bool(saved));
        });
}

// Leaves the edits untouched until the host picks a button: Reload replaces them with the file's
// lines, Overwrite sends the current lines, including edits made since the refused save.
void GameRulesPage::_showChangedOnDisk()
{
    _guardArea->showWarning(
        kChangedOnDiskWarning,
        tr("Game.ini was changed on disk since it was loaded (the server rewrites it when it stops), so nothing "
           "was saved. Reload it and lose your edits, or overwrite it with your version (the version on disk is "
           "kept as a backup first)."),
        {{tr("Reload"), [this] { _loadFile(true); }},
         {tr("Overwrite"), [this] {
              _guardArea->clearWarning(kChangedOnDiskWarning);
              // Passing true turns refuseChangedFile off, so this attempt is not stopped by the
              // change on disk that led here. Other failures are still reported through
              // kSaveFailedWarning.
              _saveGuarded(true, [this](bool saved) {
                  Notice::show(this, saved ? tr("Game.ini was saved.") : tr("Game.ini was not saved."));
                  emit saveFinished(saved);
              });
          }}});
}

// `leave` runs at once when nothing is loaded or no edit is pending. Otherwise the decision passes
// to the question, which gets one action that saves first and one that is `leave` itself.
void GameRulesPage::_requestLeave(std::function<void()> leave)
{
    if (!isLoaded() || !hasUnsavedEdits()) {
        leave();
        return;
    }
    askToSaveBeforeLeaving(
        *this, QStringLiteral("unsavedEditsPrompt"), tr("Game Rules (Game.ini)"),
        tr("The game rules have edits that are not saved. Save them before leaving?"),
        [this, leave] {
            _saveGuarded(false, [this, leave](bool saved) {
                Notice::show(this, saved ? tr("Game.ini was saved.") : tr("Game.ini was not saved."));
                emit saveFinished(saved);
                // A failed save keeps the screen open, so the edits and the warning that explains
                // the failure stay in view.
                if (saved)
                    leave();
            });
        },
        leave);
}

void GameRulesPage::_leaveScreen()
{
    if (NavigationStack *stack = NavigationStack::of(this))
        stack->pop();
}

void GameRulesPage::_openRestoreDialog()
{
    // Both are unset early in the loading, and the restore needs the path to work on and the
    // banner to report in.
    if (_iniFilePath && _guardArea)
        offerBackupRestore(*this, *_iniFilePath, hasUnsavedEdits(), *_guardArea, kSaveFailedWarning,
                           [this] { _loadFile(true); });
}

// Refuses while edits are pending; otherwise rewrites both files in the background and reads
// Game.ini again. A refusal or a failed move ends with moveFinished(false).
void GameRulesPage::_moveMisplacedKeys(std::vector<std::string> keys)
{
    // The move rewrites the file on disk: edits not saved yet would be lost to it.
    if (hasUnsavedEdits()) {
        // The suffix gives this notice an id of its own, so dismissing it does not take down the
        // misplaced keys warning and its Move button.
        _guardArea->showWarning(
            kMisplacedKeysWarning + QStringLiteral("Unsaved"),
            tr("Save or reload Game.ini before moving keys out of it."),
            {{tr("Dismiss"), [this] { _guardArea->clearWarning(kMisplacedKeysWarning + QStringLiteral("Unsaved")); }}});
        emit moveFinished(false);
        return;
    }
    const KeyLineMove move{nativePath(*_iniFilePath), kGameRulesSection,
                           nativePath(serverSettingsFilePath(_configFolder)), kServerSettingsSection, std::move(keys)};
    // The background function works only on copies, the move and the time read here before it
    // starts, and touches no member of the page.
    runInBackground(
        this, [move, now = systemClock().nowAsDateTime()] { return moveKeyLines(move, now); },
        [this](const QString &error) {
            // An empty error string means the move succeeded.
            if (!error.isEmpty()) {
                _guardArea->showWarning(kSaveFailedWarning, tr("The keys were not moved: %1.").arg(error),
                                        {{tr("Dismiss"), [this] { _guardArea->clearWarning(kSaveFailedWarning); }}});
                emit moveFinished(false);
                return;
            }
            // Connected before the reload starts, so moveFinished(true) comes only once the file
            // is shown again. The connection ends after one signal, so later reloads do not report
            // a move.
            connect(
                this, &GameRulesPage::reloaded, this, [this] { emit moveFinished(true); }, Qt::SingleShotConnection);
            _loadFile(true);
        });
}
