// The game port on the settings screen is warned of, and still stored, when
// the server's own remote console or another of the host's servers uses it;
// so is the remote console's port that another of the host's servers uses.
#include "preferences/memory_preference_store.h"
#include "settings_page/settings_page.h"
#include "preferences/settings_service.h"
#include "server/port_conflicts.h"
#include "settings_page_driver.h"

#include <QLabel>
#include <QSpinBox>
#include <QStringList>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <vector>

namespace {

struct PortWarningCase {
    const char *name;
    std::uint16_t gamePort;
    std::optional<std::uint16_t> ownRemoteConsole;
    std::vector<ServerPorts> others;
    // The warning's lines; none: no warning.
    QStringList warned;
    // Those of them that stay whatever the game port: its remote console's clashes with other servers.
    QStringList warnedOfRemoteConsole = {};
};

void PrintTo(const PortWarningCase &row, std::ostream *out) { *out << row.name; }

class GamePortWarning : public ::testing::TestWithParam<PortWarningCase> {};

TEST_P(GamePortWarning, NamesWhoElseUsesThePortUntilAnotherIsChosen)
{
    const PortWarningCase &row = GetParam();
    MemoryPreferenceStore store;
    SettingsPage page([](auto &&...) {}, SettingsService(store));
    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    auto *gamePort = page.findChild<QSpinBox *>(QStringLiteral("gamePortField"));
    const auto *warning = page.findChild<QLabel *>(QStringLiteral("gamePortWarning"));
    ASSERT_TRUE(gamePort && warning);

    gamePort->setValue(row.gamePort);
    page.setRemoteConsolePort(row.ownRemoteConsole);
    page.setOtherServerPorts(row.others);
    const auto shown = [warning] { return warning->isVisible() ? warning->text() : QString(); };
    EXPECT_EQ(shown(), row.warned.join(QLatin1Char('\n')));

    // A port nobody uses clears what it was warned of; the port chosen again brings it back.
    gamePort->setValue(7790);
    EXPECT_EQ(shown(), row.warnedOfRemoteConsole.join(QLatin1Char('\n')));
    gamePort->setValue(row.gamePort);
    EXPECT_EQ(shown(), row.warned.join(QLatin1Char('\n')));

    clickSave(&page, SaveControl::Button);
    EXPECT_EQ(store.integer("gamePort"), std::optional<std::int64_t>(row.gamePort));
}

const QString ownRemoteConsole =
    QStringLiteral("The remote console (RCON) uses port 7779 too, as GameUserSettings.ini sets it. "
                   "Choose another game port, or another RCONPort there.");

const QString kSameRemoteConsole =
    QStringLiteral("The remote console (RCON) port 27020 in GameUserSettings.ini is also Ragnarok's. Choose another "
                   "RCONPort in one of the two servers' GameUserSettings.ini.");
const QString kRemoteConsoleIsGamePort =
    QStringLiteral("The remote console (RCON) port 7781 in GameUserSettings.ini is also Ragnarok's game port. Choose "
                   "another RCONPort there.");

const QString kRagnaroksGamePort =
    QStringLiteral("The remote console (RCON) port 7779 in GameUserSettings.ini is also Ragnarok's game port. Choose "
                   "another RCONPort there.");
const QString kCentersRemoteConsole =
    QStringLiteral("The remote console (RCON) port 7779 in GameUserSettings.ini is also Center's. Choose another "
                   "RCONPort in one of the two servers' GameUserSettings.ini.");

INSTANTIATE_TEST_SUITE_P(
    Ports, GamePortWarning,
    ::testing::Values(
        PortWarningCase{"OtherServersGamePort",
                        7779,
                        27015,
                        {{"Ragnarok", 7779, 27020}},
                        {QStringLiteral("Ragnarok uses port 7779 as its game port too.")}},
        PortWarningCase{"OtherServersRemoteConsolePort",
                        7779,
                        std::nullopt,
                        {{"Ragnarok", 7781, 7779}},
                        {QStringLiteral("Ragnarok's remote console (RCON) uses port 7779 too.")}},
        PortWarningCase{"NoClash", 7779, 27015, {{"Ragnarok", 7781, 27020}, {"Center", 7783, std::nullopt}}, {}},
        PortWarningCase{"OtherServersClashingOnlyWithEachOther",
                        7779,
                        27016,
                        {{"Ragnarok", 7781, 27015}, {"Center", 7781, std::nullopt}},
                        {}},
        PortWarningCase{"OwnRemoteConsoleWithNoOtherServer", 7779, 7779, {}, {ownRemoteConsole}},
        // Two servers of the game's own GameUserSettings.ini both have RCONPort=27020.
        PortWarningCase{"OwnRemoteConsoleIsAnothersRemoteConsole",
                        7779,
                        27020,
                        {{"Ragnarok", 7781, 27020}},
                        {kSameRemoteConsole},
                        {kSameRemoteConsole}},
        PortWarningCase{"OwnRemoteConsoleIsAnothersGamePort",
                        7779,
                        7781,
                        {{"Ragnarok", 7781, std::nullopt}},
                        {kRemoteConsoleIsGamePort},
                        {kRemoteConsoleIsGamePort}},
        PortWarningCase{"OwnRemoteConsoleAndTwoOtherServers",
                        7779,
                        7779,
                        {{"Ragnarok", 7779, 27020}, {"Center", 7781, 7779}},
                        {ownRemoteConsole, QStringLiteral("Ragnarok uses port 7779 as its game port too."),
                         QStringLiteral("Center's remote console (RCON) uses port 7779 too."), kRagnaroksGamePort,
                         kCentersRemoteConsole},
                        {kRagnaroksGamePort, kCentersRemoteConsole}}),
    [](const auto &info) { return std::string(info.param.name); });

}  // namespace
