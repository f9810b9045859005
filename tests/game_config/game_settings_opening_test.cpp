/*
 * Clicks the "Game Settings" button of a home screen on a navigation stack, then checks that the
 * screen now on top loads the file written beforehand. After a pop the same button is clicked
 * again, and the second screen must be a new object that starts unloaded and loads by itself.
 */
#include "app/home_page.h"
#include "game_config/game_settings_page.h"
#include "game_settings_test_support.h"
#include "ui/navigation_stack.h"

#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Matches the button's whole text exactly; gives null when no button below the screen has it.
QPushButton *buttonLabelled(const QWidget &screen, const QString &text)
{
    for (QPushButton *button : screen.findChildren<QPushButton *>()) {
        if (button->text() == text)
            return button;
    }
    return nullptr;
}

TEST(GameSettingsOpening, TheHomeScreensButtonPushesANewGameSettingsScreen)
{
    const ScopedWorkingDirectory workingDirectory;
    const InstalledTestServer install;
    install.writeSettings("[ServerSettings]\nDifficultyOffset=1\n");
    NavigationStack stack;
    auto *home = new MyHomePage;
    stack.push(home);
    stack.show();

    QPushButton *gameSettings = buttonLabelled(*home, QStringLiteral("Game Settings"));
    ASSERT_NE(gameSettings, nullptr);
    QTest::mouseClick(gameSettings, Qt::LeftButton);
    auto *first = qobject_cast<GameSettingsPage *>(stack.top());
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(awaitLoadingEnded(*first));
    EXPECT_TRUE(first->isLoaded()) << first->loadFailure().toStdString();

    // Each opening loads anew: nothing carries over from the last one.
    stack.pop();
    QTest::mouseClick(gameSettings, Qt::LeftButton);
    auto *second = qobject_cast<GameSettingsPage *>(stack.top());
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    // Checked straight after the click, because the load ends while the wait below runs.
    EXPECT_FALSE(second->isLoaded());
    ASSERT_TRUE(awaitLoadingEnded(*second));
    EXPECT_TRUE(second->isLoaded());
}

}  // namespace
