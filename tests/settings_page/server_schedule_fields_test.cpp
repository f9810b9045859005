// Each server's schedule on the settings screen: what the host sets on one
// server's screen is that server's, and the other keeps what it had.
#include "platform/sign_in_start.h"
#include "preferences/memory_preference_store.h"
#include "preferences/settings_service.h"
#include "settings_page/settings_page.h"
#include "settings_page_driver.h"
#include "ui/navigation_stack.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QSpinBox>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace {

// The settings screens of the servers of one store, each on a stack of its own.
struct TwoServers {
    TwoServers() { second = SettingsService(store).addServer("D:\\second"); }

    // Opens the screen of `server`, shown above a stand-in for the home screen.
    SettingsPage *open(ServerId server)
    {
        stack = std::make_unique<NavigationStack>();
        stack->registerRoute(QStringLiteral("/"), [] { return new QLabel(QStringLiteral("new home")); });
        stack->push(new QLabel(QStringLiteral("home")));
        auto *page =
            new SettingsPage([](const std::string &, const std::string &, const std::string &, const std::string &) {},
                             SettingsService(store), server);
        stack->push(page);
        stack->resize(800, 900);
        stack->show();
        return page;
    }

    MemoryPreferenceStore store;
    ServerId second = 0;
    std::unique_ptr<NavigationStack> stack;
};

struct EditCase {
    const char *name;
    bool editFirst;
};

class ServerScheduleFields : public ::testing::TestWithParam<EditCase> {};

TEST_P(ServerScheduleFields, TheScheduleSavedForOneServerLeavesTheOtherAsItWas)
{
    TwoServers servers;
    const ServerId edited = GetParam().editFirst ? firstServerId : servers.second;
    const ServerId other = GetParam().editFirst ? servers.second : firstServerId;

    SettingsPage *page = servers.open(edited);
    retype(field(page, "restartTimesField"), QStringLiteral("04:00"));
    page->findChild<QCheckBox *>(QStringLiteral("restartAfterCrashField"))->click();
    page->findChild<QCheckBox *>(QStringLiteral("worldBackupsField"))->click();
    clickSave(page, SaveControl::Button);

    page = servers.open(edited);
    EXPECT_EQ(field(page, "restartTimesField")->text(), QStringLiteral("04:00"));
    EXPECT_TRUE(page->findChild<QCheckBox *>(QStringLiteral("restartAfterCrashField"))->isChecked());
    EXPECT_TRUE(page->findChild<QCheckBox *>(QStringLiteral("worldBackupsField"))->isChecked());

    page = servers.open(other);
    EXPECT_EQ(field(page, "restartTimesField")->text(), QString());
    EXPECT_FALSE(page->findChild<QCheckBox *>(QStringLiteral("restartAfterCrashField"))->isChecked());
    EXPECT_FALSE(page->findChild<QCheckBox *>(QStringLiteral("worldBackupsField"))->isChecked());
}

INSTANTIATE_TEST_SUITE_P(Servers, ServerScheduleFields,
                         ::testing::Values(EditCase{"First", true}, EditCase{"Added", false}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(ServerScheduleFields, AServerOfAClusterIsShownItsOwnStaggeredTimes)
{
    TwoServers servers;
    SettingsService settings(servers.store);
    settings.server(firstServerId).clusterEnabled(true);
    settings.server(firstServerId).clusterId("cluster");
    SettingsPage *page = servers.open(firstServerId);
    retype(field(page, "restartTimesField"), QStringLiteral("04:00, 16:00"));
    clickSave(page, SaveControl::Button);

    settings.server(servers.second).clusterEnabled(true);
    settings.server(servers.second).joinClusterOf(settings.server(firstServerId));
    settings.staggerRestartsInCluster(servers.second);

    page = servers.open(servers.second);
    EXPECT_EQ(field(page, "restartTimesField")->text(), QStringLiteral("04:10, 16:10"));
    page = servers.open(firstServerId);
    EXPECT_EQ(field(page, "restartTimesField")->text(), QStringLiteral("04:00, 16:00"));
}

TEST(ServerScheduleFields, StartWithHarbrixIsEachServersOwnAndOffByDefault)
{
    TwoServers servers;
    SettingsPage *page = servers.open(servers.second);
    auto *box = page->findChild<QCheckBox *>(QStringLiteral("startWithHarbrixField"));
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(box->isChecked());
    box->click();
    clickSave(page, SaveControl::Button);

    SettingsService settings(servers.store);
    EXPECT_TRUE(settings.schedule(servers.second).startWithHarbrix());
    EXPECT_FALSE(settings.schedule(firstServerId).startWithHarbrix());
    page = servers.open(firstServerId);
    EXPECT_FALSE(page->findChild<QCheckBox *>(QStringLiteral("startWithHarbrixField"))->isChecked());
}

TEST(ServerScheduleFields, StartAtSignInIsWrittenWhenTickedAndRemovedWhenUnticked)
{
    QTemporaryDir config;
    ASSERT_TRUE(config.isValid());
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
    ASSERT_EQ(storedSignInStart(), std::nullopt);
    TwoServers servers;

    SettingsPage *page = servers.open(firstServerId);
    auto *box = page->findChild<QCheckBox *>(QStringLiteral("startAtSignInField"));
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(box->isChecked());
    box->click();
    clickSave(page, SaveControl::Button);
    EXPECT_EQ(storedSignInStart(), signInStartCommand(QCoreApplication::applicationFilePath()));

    page = servers.open(servers.second);
    box = page->findChild<QCheckBox *>(QStringLiteral("startAtSignInField"));
    EXPECT_TRUE(box->isChecked());
    box->click();
    clickSave(page, SaveControl::Button);
    EXPECT_EQ(storedSignInStart(), std::nullopt);
    qunsetenv("XDG_CONFIG_HOME");
}

}  // namespace
