// The window as Harbrix starts at sign-in ("--tray"): in the system tray where
// there is one, and never hidden where there is none, so the host can reach it.
#include "app/my_app.h"
#include "app/tray_keeper.h"

#include <QSystemTrayIcon>

#include <gtest/gtest.h>

namespace {

struct StartCase {
    const char *name;
    bool inTray;
};

class StartInTray : public ::testing::TestWithParam<StartCase> {};

TEST_P(StartInTray, HidesTheWindowIntoTheTrayOnlyWhereThereIsOne)
{
    MyApp app;
    app.showAtStart(GetParam().inTray);

    const bool inTray = GetParam().inTray && QSystemTrayIcon::isSystemTrayAvailable();
    EXPECT_EQ(app.isVisible(), !inTray);
    EXPECT_EQ(app.tray().isHidden(), inTray);
}

INSTANTIATE_TEST_SUITE_P(Starts, StartInTray,
                         ::testing::Values(StartCase{"AtSignIn", true}, StartCase{"ByTheHost", false}),
                         [](const auto &info) { return std::string(info.param.name); });

}  // namespace
