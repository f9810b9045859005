// The game settings screen's save: the document to its file, the BattlEye
// choice to the preferences, with the guards around the write.
#include "game_config/game_settings_page.h"
#include "ini_file/ini_handler.h"
#include "game_config/label_pass.h"
#include "ui/guard_banner.h"
#include "ui/notice.h"

#include <QMessageBox>
#include <QPushButton>

namespace {

const QString kPortOutOfRangeWarning = QStringLiteral("portOutOfRange");

}  // namespace

void GameSettingsPage::_onSavePressed()
{
    // The handler writes one save after the other, so a press while a save
    // is still writing queues behind it; each press gets its own notice.
    _saveAfterAsking([this](bool saved) {
        Notice::show(this, saved ? tr("設定を保存しました。") : tr("設定の保存に失敗しました。"));
        emit saveFinished(saved);
    });
}

void GameSettingsPage::_saveAfterAsking(std::function<void(bool saved)> done)
{
    // A port the server cannot listen on is not saved: the server would not start with it.
    if (_countPortsOutOfRange() > 0) {
        _guardArea->showWarning(
            kPortOutOfRangeWarning,
            tr("Not saved: a port takes a whole number from 1 to 65535 (marked \"Not a port (1–65535)\")."),
            {{tr("Dismiss"), [this] { _guardArea->clearWarning(kPortOutOfRangeWarning); }}});
        done(false);
        return;
    }
    _guardArea->clearWarning(kPortOutOfRangeWarning);
    const auto save = [this, done = std::move(done)] { _saveSettings(done); };
    const int notNumbers = _countValuesNoLongerNumbers();
    if (notNumbers == 0) {
        save();
        return;
    }
    // Asked once per save; nothing is changed on its own.
    const QString fields = notNumbers == 1 ? tr("One field that takes a number holds")
                                           : tr("%1 fields that take a number hold").arg(notNumbers);
    auto *question = new QMessageBox(QMessageBox::Warning, tr("Game Settings"),
                                     fields + tr(" text that is not a number (marked \"数値ではありません\"). "
                                                 "The server may not read it. Save anyway?"),
                                     QMessageBox::NoButton, this);
    question->setObjectName(QStringLiteral("notNumbersPrompt"));
    question->setAttribute(Qt::WA_DeleteOnClose);
    QPushButton *saveAnyway = question->addButton(tr("Save anyway"), QMessageBox::AcceptRole);
    question->addButton(QMessageBox::Cancel);
    question->setDefaultButton(QMessageBox::Cancel);
    connect(question, &QMessageBox::finished, this, [question, saveAnyway, save] {
        // Answered: a later question must not find this one before it is deleted.
        question->setObjectName(QString());
        if (question->clickedButton() == saveAnyway)
            save();
    });
    question->open();
}

void GameSettingsPage::_saveSettings(std::function<void(bool saved)> done) { _saveGuarded(false, std::move(done)); }

void GameSettingsPage::_saveGuarded(bool overwriteChangedFile, std::function<void(bool saved)> done)
{
    try {
        applyLabelPass(*_iniConfig);
    } catch (const IniError &) {
        done(false);
        return;
    }
    _settingsService->server(_serverId).noBattlEye(_noBattlEye);
    const int generation = _editGeneration;
    const IniHandler::SaveGuards guards{.refuseChangedFile = !overwriteChangedFile, .backUpReplacedFile = true};
    _iniHandler->saveGuarded(
        guards, this, [this, generation, done = std::move(done)](const Result<Done, IniHandler::SaveWhy> &saved) {
            if (saved) {
                _savedGeneration = generation;
                _guardArea->clearWarning(kChangedOnDiskWarning);
                _guardArea->clearWarning(kSaveFailedWarning);
            } else if (saved.failure().kind == IniHandler::SaveFailure::ChangedOnDisk) {
                _showChangedOnDisk();
            } else {
                _guardArea->showWarning(kSaveFailedWarning,
                                        tr("The settings were not saved: %1.").arg(saved.failure().reason),
                                        {{tr("Dismiss"), [this] { _guardArea->clearWarning(kSaveFailedWarning); }}});
            }
            done(bool(saved));
        });
}

void GameSettingsPage::_showChangedOnDisk()
{
    _guardArea->showWarning(
        kChangedOnDiskWarning,
        tr("The file was changed on disk since it was loaded (the server rewrites it when it stops), so "
           "nothing was saved. Reload it and lose your edits, or overwrite it with your version (the "
           "version on disk is kept as a backup first)."),
        {{tr("Reload"), [this] { _reload(); }}, {tr("Overwrite"), [this] {
                                                     _guardArea->clearWarning(kChangedOnDiskWarning);
                                                     _saveGuarded(true, [this](bool saved) {
                                                         Notice::show(this, saved ? tr("設定を保存しました。")
                                                                                  : tr("設定の保存に失敗しました。"));
                                                         emit saveFinished(saved);
                                                     });
                                                 }}});
}
