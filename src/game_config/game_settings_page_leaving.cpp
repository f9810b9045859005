// Leaving the game settings screen with unsaved edits, and bringing back a
// backup of its file.
#include "game_config/game_settings_page.h"
#include "game_config/game_settings_restore_dialog.h"
#include "ini_file/settings_backups.h"
#include "ini_file/settings_file_restore.h"
#include "platform/background_work.h"
#include "platform/file_writing.h"
#include "platform/native_path.h"
#include "platform/clock.h"
#include "ui/guard_banner.h"
#include "ui/leave_question.h"
#include "ui/navigation_stack.h"
#include "ui/notice.h"

#include <QCloseEvent>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>

#include <cerrno>

// Without a loaded file or unsaved edits, `leave` runs within this call. Otherwise it can run
// after the call has returned, so the handlers keep their own copies of it.
void GameSettingsPage::_requestLeave(std::function<void()> leave)
{
    if (!isLoaded() || !hasUnsavedEdits()) {
        leave();
        return;
    }
    askToSaveBeforeLeaving(
        *this, QStringLiteral("unsavedEditsPrompt"), tr("Game Settings"),
        tr("The game settings have edits that are not saved. Save them before leaving?"),
        [this, leave] {
            // Leaves only once the file is written; a refused or failed save
            // stays, and the guard area says why.
            _saveAfterAsking([this, leave](bool saved) {
                Notice::show(this, saved ? tr("設定を保存しました。") : tr("設定の保存に失敗しました。"));
                emit saveFinished(saved);
                if (saved)
                    leave();
            });
        },
        leave);
}

void GameSettingsPage::_leaveScreen()
{
    // Does nothing when the page is not on a navigation stack.
    if (NavigationStack *stack = NavigationStack::of(this))
        stack->pop();
}

void GameSettingsPage::_openRestoreDialog()
{
    if (_iniFilePath && _guardArea)
        offerBackupRestore(*this, *_iniFilePath, hasUnsavedEdits(), *_guardArea, kSaveFailedWarning,
                           [this] { _reload(); });
}
