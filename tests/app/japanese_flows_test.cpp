// The main flows driven in Japanese, as a Japanese host meets them: every
// button pressed here is found by its Japanese text.
#include "app/home_page.h"
#include "app/my_app.h"
#include "game_config/game_settings_page.h"
#include "preferences/app_language.h"
#include "settings_page/settings_page.h"
#include "preferences/settings_service.h"
#include "server/process_registry.h"
#include "server/process_run.h"
#include "ui/navigation_stack.h"
#include "ui/notice.h"

#include "support/fake_server_folder.h"
#include "support/home_page_driver.h"

#include <QAbstractButton>
#include <QDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

#include <chrono>
#include <memory>

namespace {

using namespace std::chrono_literals;

const QString kServerBelowInstallDir = QStringLiteral("/ShooterGame/Binaries/Win64/ArkAscendedServer.exe");

// The Japanese text of an English source text; it fails the test when the
// translation gives back English.
QString japanese(const char *context, const char *source)
{
    const QString text = QCoreApplication::translate(context, source);
    EXPECT_NE(text, QString::fromUtf8(source)) << context << ": " << source;
    return text;
}

class JapaneseFlows : public FakeServerFolder {
protected:
    void SetUp() override
    {
        FakeServerFolder::SetUp();
        const QString server = dir.path() + kServerBelowInstallDir;
        ASSERT_TRUE(QDir().mkpath(QFileInfo(server).absolutePath()));
        ASSERT_TRUE(QFile::copy(QStringLiteral(HARBRIX_FAKE_SERVER), server));
        SettingsService settings(loadedPreferenceStore());
        settings.server(firstServerId).appInstallDir(dir.path().toStdString());
        settings.commandPath(dir.filePath(QStringLiteral("steamcmd")).toStdString());
        settings.useAnonymousAccess(true);
        // The window is made in Japanese, as at a start with Japanese chosen.
        applyLanguage(LanguageChoice::Japanese);
        window = std::make_unique<MyApp>();
        window->setServerStopLimits({{5s, 5s, 200ms}, 20s});
        window->show();
    }

    void TearDown() override
    {
        for (const ProcessRegistry::Entry &entry : app().processes().entries()) {
            if (entry.run && entry.run->isRunning())
                entry.run->endByForce();
        }
        EXPECT_TRUE(QTest::qWaitFor([this] { return !app().processes().hasRunning(); }, 10000));
        window.reset();
        applyLanguage(LanguageChoice::English);
        FakeServerFolder::TearDown();
    }

    MyHomePage *home()
    {
        auto *home = qobject_cast<MyHomePage *>(app().navigation().top());
        if (!home || !QTest::qWaitFor([home] { return home->hasSettingsService(); }, 20000))
            return nullptr;
        return home;
    }

    MyApp &app() const { return *window; }

    std::unique_ptr<MyApp> window;
};

TEST_F(JapaneseFlows, RunAndStopTheServer)
{
    qputenv("FAKE_SERVER_READY_AFTER_MS", "200");
    MyHomePage *screen = home();
    ASSERT_TRUE(screen);
    QTest::mouseClick(buttonLabelled(screen, japanese("MyHomePage", "Run Server")), Qt::LeftButton);
    QDialog *notice = shownDialog(screen, QStringLiteral("runServerDialog"));
    ASSERT_TRUE(notice);
    QTest::mouseClick(buttonLabelled(notice, japanese("MyHomePage", "Run Server")), Qt::LeftButton);
    const QString ready = japanese("ProcessStatusView", "Ready since %1").section(QStringLiteral("%1"), 1).trimmed();
    ASSERT_TRUE(QTest::qWaitFor([&] { return labelsOf(screen).contains(ready); }, 20000))
        << labelsOf(screen).toStdString();

    QTest::mouseClick(visibleButton(screen, japanese("ProcessStatusView", "Stop")), Qt::LeftButton);
    QDialog *stop = shownDialog(screen, QStringLiteral("stopServerDialog"));
    ASSERT_TRUE(stop);
    EXPECT_EQ(stop->windowTitle(), japanese("StopServerDialog", "Stop Server"));
    ASSERT_TRUE(QTest::qWaitFor([this] { return !app().processes().hasRunning(); }, 30000));
    const QString ended =
        japanese("StopServerDialog", "The server has ended (%1).").arg(japanese("ProcessRun", "exit code %1").arg(0));
    EXPECT_TRUE(QTest::qWaitFor([&] { return labelsOf(stop).contains(ended); }, 5000)) << labelsOf(stop).toStdString();
    EXPECT_EQ(commandsBesidesPlayerLists(), (QStringList{QStringLiteral("SaveWorld"), QStringLiteral("DoExit")}));
}

TEST_F(JapaneseFlows, TheInstallDialogAndTheSettingsSave)
{
    MyHomePage *screen = home();
    ASSERT_TRUE(screen);
    QTest::mouseClick(buttonLabelled(screen, japanese("MyHomePage", "Install Server")), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([screen] { return shownDialog(screen, QStringLiteral("installDialog")); }, 20000));
    QDialog *install = shownDialog(screen, QStringLiteral("installDialog"));
    EXPECT_EQ(install->windowTitle(), japanese("InstallDialog", "Please confirm the following data"));
    EXPECT_TRUE(buttonLabelled(install, japanese("InstallDialog", "Confirm and Run")));
    QTest::mouseClick(buttonLabelled(install, japanese("InstallDialog", "Cancel")), Qt::LeftButton);
    EXPECT_FALSE(app().processes().hasRunning());

    QTest::mouseClick(buttonLabelled(home(), japanese("MyHomePage", "Settings")), Qt::LeftButton);
    auto *settings = qobject_cast<SettingsPage *>(app().navigation().top());
    ASSERT_TRUE(settings);
    settings->findChild<QLineEdit *>(QStringLiteral("appInstallDirField"))
        ->setText(dir.filePath(QStringLiteral("other")));
    QTest::mouseClick(buttonLabelled(settings, japanese("SettingsPage", "Save")), Qt::LeftButton);
    ASSERT_TRUE(home());
    EXPECT_EQ(SettingsService(loadedPreferenceStore()).server(firstServerId).appInstallDir(),
              dir.filePath(QStringLiteral("other")).toStdString());
}

TEST_F(JapaneseFlows, TheGameSettingsSave)
{
    MyHomePage *screen = home();
    ASSERT_TRUE(screen);
    QTest::mouseClick(buttonLabelled(screen, japanese("MyHomePage", "Game Settings")), Qt::LeftButton);
    auto *page = qobject_cast<GameSettingsPage *>(app().navigation().top());
    ASSERT_TRUE(page);
    ASSERT_TRUE(QTest::qWaitFor([page] { return page->isLoaded() && page->saveButton(); }, 10000));
    EXPECT_TRUE(page->searchField()->placeholderText().startsWith(QStringLiteral("検索")));

    page->saveButton()->click();
    const auto savedNotice = [page] {
        const auto *notice = page->findChild<Notice *>();
        return notice && notice->text() == QStringLiteral("設定を保存しました。");
    };
    EXPECT_TRUE(QTest::qWaitFor(savedNotice, 10000));
}

}  // namespace
