#pragma once

#include "game_config/game_rules_form.h"
#include "game_config/game_rules_page.h"
#include "game_settings_test_support.h"
#include "ui/navigation_stack.h"

#include <QAbstractButton>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

// Game.ini files kept in tests/ini_file/game_ini. No public server's file was
// taken: they are written as a host's files are (hand-edited, the section
// header in the game's own letter case, CR LF line ends, comments, repeated
// override lines, one override with a missing parenthesis, a key of the other
// file), and the second as the game writes a file holding Japanese text (UTF-16
// with its byte order mark).
inline QByteArray gameIniFixture(const char *name)
{
    QFile file(QStringLiteral(HARBRIX_SOURCE_DIR "/tests/ini_file/game_ini/") + QLatin1String(name));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// The game rules screen on a navigation stack above a stand-in home screen,
// opened on the Game.ini (and GameUserSettings.ini) of a server of the test's own.
class GameRulesScreenTest : public ::testing::Test {
protected:
    QString gameIniPath() const { return m_install->configFolder() + QStringLiteral("/Game.ini"); }
    QByteArray readGameIni() const
    {
        QFile file(gameIniPath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    void writeGameIni(const QByteArray &bytes) const
    {
        QFile file(gameIniPath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }

    // Opens the screen on `gameIni`, or on no Game.ini at all.
    void open(const std::optional<QByteArray> &gameIni,
              const QByteArray &gameUserSettings = "[ServerSettings]\r\nServerAdminPassword=x\r\n")
    {
        m_install = std::make_unique<InstalledTestServer>();
        m_install->writeSettings(gameUserSettings);
        if (gameIni)
            writeGameIni(*gameIni);
        m_stack = std::make_unique<NavigationStack>();
        m_stack->resize(900, 700);
        m_home = new QWidget;
        m_stack->push(m_home);
        m_page = new GameRulesPage;
        m_stack->push(m_page);
        m_stack->show();
        if (!m_page->isLoaded() && m_page->loadFailure().isEmpty()) {
            QSignalSpy ended(m_page, &GameRulesPage::loadingEnded);
            ASSERT_TRUE(ended.wait(10000));
        }
        ASSERT_TRUE(m_page->isLoaded()) << m_page->loadFailure().toStdString();
    }

    GameRulesPage &page() const { return *m_page; }
    GameRulesForm &form() const { return *m_page->form(); }

    void typeInto(QLineEdit *field, const QString &text)
    {
        ASSERT_NE(field, nullptr);
        field->selectAll();
        QTest::keyClicks(field, text);
    }

    std::optional<bool> pressSave()
    {
        QSignalSpy finished(m_page, &GameRulesPage::saveFinished);
        QTest::mouseClick(m_page->saveButton(), Qt::LeftButton);
        if (finished.isEmpty() && !finished.wait(10000))
            return std::nullopt;
        return finished.takeFirst().at(0).toBool();
    }

    QMessageBox *prompt(const char *name) const { return m_page->findChild<QMessageBox *>(QString::fromLatin1(name)); }
    static void press(QMessageBox *box, const QString &text)
    {
        ASSERT_NE(box, nullptr);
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
    std::unique_ptr<NavigationStack> m_stack;
    QWidget *m_home = nullptr;
    GameRulesPage *m_page = nullptr;
};
