// The game settings screen's save: the document to its file, the BattlEye
// choice to the preferences.
#include "game_config/game_settings_page.h"
#include "game_config/ini_handler.h"
#include "game_config/label_pass.h"
#include "ui/notice.h"

void GameSettingsPage::_onSavePressed()
{
    // The handler writes one save after the other, so a press while a save is
    // still writing queues behind it; each press gets its own notice.
    _saveSettings([this](bool saved) {
        Notice::show(this, saved ? QStringLiteral("設定を保存しました。") : QStringLiteral("設定の保存に失敗しました。"));
        emit saveFinished(saved);
    });
}

void GameSettingsPage::_saveSettings(std::function<void(bool saved)> done)
{
    try {
        applyLabelPass(*_iniConfig);
    } catch (const IniError &) {
        done(false);
        return;
    }
    _settingsService->noBattlEye(_noBattlEye);
    _iniHandler->save(this, [done = std::move(done)](const std::optional<QString> &error) { done(!error); });
}
