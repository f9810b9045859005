#pragma once

#include "document_printing.h"
#include "game_config/game_settings_page.h"
#include "ini_file/ini_document.h"
#include "support/file_size_limit.h"
#include "support/home_page_driver.h"
#include "ui/navigation_stack.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include <chrono>
#include <memory>
#include <optional>
#include <string>

// Makes a temporary folder the working directory for one scope, so the base
// file "ini\GameUserSettings.ini" is the test's own.
class ScopedWorkingDirectory final {
public:
    ScopedWorkingDirectory();
    ~ScopedWorkingDirectory();
    ScopedWorkingDirectory(const ScopedWorkingDirectory &) = delete;
    ScopedWorkingDirectory &operator=(const ScopedWorkingDirectory &) = delete;

    void writeBaseFile(const QByteArray &text) const;
    QString baseFilePath() const;

private:
    QTemporaryDir m_dir;
    QString m_previous;
};

// A dedicated server's install directory of the test's own, stored as the
// preference `appInstallDir` together with the given BattlEye choice.
class InstalledTestServer final {
public:
    explicit InstalledTestServer(bool noBattlEye = false);

    // The directory as the application holds it: a Windows path string.
    std::string installDir() const;
    QString configFolder() const;
    QString settingsFile() const;
    void writeSettings(const QByteArray &text) const;
    QByteArray readSettings() const;

private:
    QTemporaryDir m_dir;
};

// The game settings screen on a navigation stack above a screen standing for
// the home screen, shown, as the user meets it.
struct OpenedGameSettings {
    NavigationStack stack;
    QWidget *home = nullptr;
    GameSettingsPage *page = nullptr;
};

std::unique_ptr<OpenedGameSettings> openGameSettings();

// Waits, with a bound, for the screen's loading to end; true when it did.
bool awaitLoadingEnded(GameSettingsPage &page);
// Presses the save button and waits for the save's outcome.
std::optional<bool> pressSaveAndWait(GameSettingsPage &page);

// The text of the shared application resource that seeds a missing file.
QByteArray seedResourceText();
// A real server file of the shared fixtures.
QByteArray fixtureText(const QString &name);

// `document` with the hidden client sections moved behind all others, as a
// save writes it.
IniDocument withHiddenSectionsLast(const IniDocument &document);
