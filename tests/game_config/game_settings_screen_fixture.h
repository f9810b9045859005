#pragma once

#include "game_config/game_settings_page.h"
#include "game_config/game_settings_page_form.h"
#include "ini_file/settings_backups.h"
#include "game_settings_test_support.h"

#include <QAbstractButton>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>

inline const QByteArray kGuardedServerFile = "[ServerSettings]\n"
                                             "DifficultyOffset=1.0\n"
                                             "serverPVE=False\n"
                                             "[SessionSettings]\n"
                                             "SessionName=Mine\n";

// The game settings screen opened on a small server file of the test's own,
// with helpers to type, find the screen's questions and answer them.
class GameSettingsScreenTest : public ::testing::Test {
protected:
    void open(const QByteArray &serverFile = kGuardedServerFile)
    {
        m_install = std::make_unique<InstalledTestServer>();
        m_install->writeSettings(serverFile);
        m_opened = openGameSettings();
        ASSERT_TRUE(awaitLoadingEnded(page()));
        ASSERT_TRUE(page().isLoaded()) << page().loadFailure().toStdString();
    }

    GameSettingsPage &page() const { return *m_opened->page; }
    GameSettingsForm &form() const { return *m_opened->page->form(); }
    // Keeps the order of SettingsBackups::list. A backup that cannot be opened is reported and
    // adds an empty text, so the count still matches the list.
    QStringList backupTexts() const
    {
        QStringList texts;
        for (const SettingsBackups::Backup &backup : SettingsBackups::list(m_install->settingsFile())) {
            QFile file(backup.path);
            EXPECT_TRUE(file.open(QIODevice::ReadOnly));
            texts.append(QString::fromUtf8(file.readAll()));
        }
        return texts;
    }
    // The typed text replaces the selected old one. An empty text sends no key at all and
    // therefore leaves the field as it was.
    void typeInto(const std::string &section, const std::string &key, const QString &text, std::size_t index = 0)
    {
        QLineEdit *field = form().textField(section, key, index);
        ASSERT_NE(field, nullptr) << key;
        field->selectAll();
        QTest::keyClicks(field, text);
    }
    // The open prompt with this object name, or nullptr.
    QMessageBox *prompt(const char *name) const { return page().findChild<QMessageBox *>(QString::fromLatin1(name)); }
    // Compares the whole label and leaves the loop right after the click, which may close the box.
    // A missing button is recorded as a failure without stopping the test.
    static void press(QMessageBox *box, const QString &text)
    {
        for (QAbstractButton *button : box->buttons()) {
            if (button->text() == text) {
                button->click();
                return;
            }
        }
        ADD_FAILURE() << "no button " << text.toStdString();
    }

    const ScopedWorkingDirectory m_workingDirectory;
    std::unique_ptr<InstalledTestServer> m_install;
    std::unique_ptr<OpenedGameSettings> m_opened;
};
