// The language chosen in Settings shows as soon as the settings are saved.
#include "app/home_page.h"
#include "app/my_app.h"
#include "preferences/app_language.h"
#include "settings_page/settings_page.h"
#include "preferences/settings_service.h"
#include "ui/navigation_stack.h"

#include "support/home_page_driver.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QTest>

#include <gtest/gtest.h>

namespace {

MyHomePage *loadedHome(MyApp &app)
{
    auto *home = qobject_cast<MyHomePage *>(app.navigation().top());
    if (!home || !QTest::qWaitFor([home] { return home->hasSettingsService(); }, 20000))
        return nullptr;
    return home;
}

// Opens Settings from the home screen, chooses `language` and saves; the new home screen.
MyHomePage *saveLanguage(MyApp &app, const QString &settingsButton, LanguageChoice language, const QString &saveButton)
{
    MyHomePage *home = loadedHome(app);
    if (!home || !buttonLabelled(home, settingsButton))
        return nullptr;
    buttonLabelled(home, settingsButton)->click();
    auto *page = qobject_cast<SettingsPage *>(app.navigation().top());
    auto *choice = page ? page->findChild<QComboBox *>(QStringLiteral("languageChoice")) : nullptr;
    if (!choice || !buttonLabelled(page, saveButton))
        return nullptr;
    choice->setCurrentIndex(choice->findData(int(language)));
    buttonLabelled(page, saveButton)->click();
    return loadedHome(app);
}

TEST(LanguageChoice, SavingJapaneseShowsTheApplicationInJapaneseAtOnceAndEnglishBringsItBack)
{
    MyApp app;
    app.show();

    MyHomePage *home = saveLanguage(app, QStringLiteral("Settings"), LanguageChoice::Japanese, QStringLiteral("Save"));
    ASSERT_TRUE(home);
    EXPECT_TRUE(buttonLabelled(home, QStringLiteral("サーバーを起動")));
    EXPECT_TRUE(buttonLabelled(home, QStringLiteral("ゲーム設定")));
    EXPECT_EQ(QLocale().language(), QLocale::Japanese);
    EXPECT_EQ(SettingsService(loadedPreferenceStore()).language(), LanguageChoice::Japanese);

    home = saveLanguage(app, QStringLiteral("設定"), LanguageChoice::English, QStringLiteral("保存"));
    ASSERT_TRUE(home);
    EXPECT_TRUE(buttonLabelled(home, QStringLiteral("Run Server")));
    EXPECT_EQ(QLocale().language(), QLocale::English);
    applyLanguage(LanguageChoice::English);
}

}  // namespace
