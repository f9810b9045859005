// What the notice before Run Server asks of the host, and the host's choice
// not to be shown it again.
#include "app/home_page.h"
#include "console/console_lines.h"
#include "hosting/command_runner.h"
#include "preferences/app_language.h"
#include "preferences/preference_store.h"
#include "preferences/run_server_notice.h"
#include "preferences/settings_service.h"
#include "settings_page/settings_page.h"

#include "server/process_registry.h"
#include "support/fake_child_control.h"
#include "support/home_page_driver.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Appended to the install folder to place the fake child where Run Server looks for the server
// program.
const QString kServerBelowInstallDir = QStringLiteral("/ShooterGame/Binaries/Win64/ArkAscendedServer.exe");

// Presses Run Server on a real home page with a fake child as the server, so a start shows up as a
// console line. Settings live in the shared preference store, so TearDown puts back what the tests
// change there.
class RunServerNoticeChoice : public ::testing::Test {
protected:
    void SetUp() override
    {
        SettingsService settings(loadedPreferenceStore());
        settings.commandPath("");
        settings.server(firstServerId).appInstallDir(installDir.toStdString());
        // The port the notice texts below are expected to name.
        settings.server(firstServerId).gamePort(7779);
        FakeChild::installAt(installDir + kServerBelowInstallDir);
        child.setOutput("up");
    }

    void TearDown() override
    {
        // Children must have ended before the settings they were started with are reset.
        ASSERT_TRUE(QTest::qWaitFor([] { return runningChildren() == 0; }, 10000));
        SettingsService settings(loadedPreferenceStore());
        settings.server(firstServerId).appInstallDir("");
        loadedPreferenceStore().remove("gamePort");
        // Left set, this would keep the notice from showing in the next test, where
        // pressRunServer() would return null.
        setRunServerNoticeHidden(loadedPreferenceStore(), firstServerId, false);
        applyLanguage(LanguageChoice::English);
    }

    std::unique_ptr<MyHomePage> openHomePage()
    {
        auto home = std::make_unique<MyHomePage>();
        home->show();
        EXPECT_TRUE(QTest::qWaitFor([&home] { return home->hasSettingsService(); }, 5000));
        return home;
    }

    // Returns null when no notice appears, which one test relies on. The button is looked up by
    // its English label, so this works only while the language is English.
    static QDialog *pressRunServer(MyHomePage &home)
    {
        QTest::mouseClick(buttonLabelled(&home, QStringLiteral("Run Server")), Qt::LeftButton);
        return shownDialog(&home, QStringLiteral("runServerDialog"));
    }

    static void tickDontShowAgain(QDialog *notice)
    {
        auto *box = notice->findChild<QCheckBox *>(QStringLiteral("dontShowAgain"));
        ASSERT_TRUE(box);
        box->setChecked(true);
    }

    // Gives an empty string if the notice has no scroll area or its content isn't a label, so a
    // check for expected wording fails instead of crashing.
    static QString noticeText(QDialog *notice)
    {
        const auto *body = notice->findChild<QScrollArea *>();
        const auto *text = body ? qobject_cast<QLabel *>(body->widget()) : nullptr;
        return text ? text->text() : QString();
    }

    // Counts console entries that are exactly "up", the line the fake child prints once per run:
    // two launches give 2.
    static int starts(const MyHomePage &home) { return int(home.consoleLines().entries().count(QStringLiteral("up"))); }

    FakeChild child;
    // Its initialiser calls child.directory(), so `child` must stay declared above it.
    const QString installDir = child.directory() + QStringLiteral("/server");
};

TEST_F(RunServerNoticeChoice, NamesThePortToForwardInEnglishAndJapanese)
{
    {
        auto home = openHomePage();
        QDialog *notice = pressRunServer(*home);
        ASSERT_TRUE(notice);
        EXPECT_TRUE(noticeText(notice).contains(QStringLiteral("forward UDP port 7779")))
            << noticeText(notice).toStdString();
        notice->close();
    }
    // The English page was destroyed with the block above, so the page made next is built wholly
    // in Japanese.
    applyLanguage(LanguageChoice::Japanese);
    auto home = openHomePage();
    // pressRunServer() would search for the English label, so the button is found through its
    // translation.
    QTest::mouseClick(buttonLabelled(home.get(), QCoreApplication::translate("MyHomePage", "Run Server")),
                      Qt::LeftButton);
    QDialog *notice = shownDialog(home.get(), QStringLiteral("runServerDialog"));
    ASSERT_TRUE(notice);
    EXPECT_TRUE(noticeText(notice).contains(QStringLiteral("ポート開放（UDP 7779）")))
        << noticeText(notice).toStdString();
    EXPECT_FALSE(noticeText(notice).contains(QStringLiteral("IP")));
    notice->close();
}

TEST_F(RunServerNoticeChoice, DontShowAgainSkipsItForThisServerUntilSettingsBringsItBack)
{
    auto home = openHomePage();
    // Ticked and cancelled: nothing is kept.
    QDialog *notice = pressRunServer(*home);
    ASSERT_TRUE(notice);
    tickDontShowAgain(notice);
    buttonLabelled(notice, QStringLiteral("Cancel"))->click();
    EXPECT_FALSE(runServerNoticeHidden(loadedPreferenceStore(), firstServerId));

    notice = pressRunServer(*home);
    ASSERT_TRUE(notice);
    tickDontShowAgain(notice);
    buttonLabelled(notice, QStringLiteral("Run Server"))->click();
    // Waits for the output and for the child's end, so the next press meets a server that is no
    // longer running.
    ASSERT_TRUE(QTest::qWaitFor([&] { return starts(*home) == 1 && runningChildren() == 0; }, 10000));
    EXPECT_TRUE(runServerNoticeHidden(loadedPreferenceStore(), firstServerId));
    EXPECT_FALSE(runServerNoticeHidden(loadedPreferenceStore(), firstServerId + 1)) << "another server's notice";

    EXPECT_EQ(pressRunServer(*home), nullptr);
    // A second "up" shows that the server really started, and that the missing notice was not a
    // press that did nothing.
    ASSERT_TRUE(QTest::qWaitFor([&] { return starts(*home) == 2 && runningChildren() == 0; }, 10000));

    SettingsPage settings({}, SettingsService(loadedPreferenceStore()), firstServerId);
    auto *showAgain = settings.findChild<QPushButton *>(QStringLiteral("showRunServerNoticeButton"));
    ASSERT_TRUE(showAgain);
    EXPECT_FALSE(showAgain->isHidden());
    showAgain->click();
    // The page is never shown, so isVisible() would be false either way; isHidden() tells whether
    // the button itself was hidden.
    EXPECT_TRUE(showAgain->isHidden());
    // The same home page shows the notice again, so the choice must be read at each press and not
    // kept from when the page opened.
    notice = pressRunServer(*home);
    ASSERT_TRUE(notice);
    notice->close();
}

}  // namespace
