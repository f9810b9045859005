// Ports that two uses claim at once, within one server or between servers.
#include "server/port_conflicts.h"

#include <gtest/gtest.h>

namespace {

// The expected conflicts are compared as a list, so their order counts too. A server is given as
// its name, its game port and its remote console port, which may be absent.
struct ConflictCase {
    const char *name;
    std::vector<ServerPorts> servers;
    std::vector<PortConflict> conflicts;
};

void PrintTo(const ConflictCase &row, std::ostream *out) { *out << row.name; }

class PortConflicts : public ::testing::TestWithParam<ConflictCase> {};

TEST_P(PortConflicts, NameEachSharedPortOnce) { EXPECT_EQ(portConflicts(GetParam().servers), GetParam().conflicts); }

// Within a conflict the earlier server comes first, and within one server the game port comes
// before the remote console.
const PortUser islandGame{"Island", PortUse::Game};
const PortUser islandRcon{"Island", PortUse::RemoteConsole};
const PortUser centerGame{"Center", PortUse::Game};
const PortUser centerRcon{"Center", PortUse::RemoteConsole};

// Conflicts are counted in pairs of uses. When port 7777 serves Island's game, Island's console
// and Center's game, the three uses make three pairs: first with second, first with third, second
// with third. A server without a remote console claims one port, so nothing can clash with the
// missing one.
INSTANTIATE_TEST_SUITE_P(
    Servers, PortConflicts,
    ::testing::Values(
        ConflictCase{"NoServers", {}, {}}, ConflictCase{"OneServerApart", {{"Island", 7777, 27020}}, {}},
        ConflictCase{"OneServerWithoutRcon", {{"Island", 27020, std::nullopt}}, {}},
        ConflictCase{"GamePortIsItsOwnRconPort", {{"Island", 27020, 27020}}, {{27020, islandGame, islandRcon}}},
        ConflictCase{"TwoServersApart", {{"Island", 7777, 27020}, {"Center", 7779, 27021}}, {}},
        ConflictCase{"TwoServersOnOneGamePort",
                     {{"Island", 7777, 27020}, {"Center", 7777, 27021}},
                     {{7777, islandGame, centerGame}}},
        ConflictCase{"TwoServersOnOneRconPort",
                     {{"Island", 7777, 27020}, {"Center", 7779, 27020}},
                     {{27020, islandRcon, centerRcon}}},
        ConflictCase{"OnesGamePortTheOthersRcon",
                     {{"Island", 7777, 27020}, {"Center", 27020, std::nullopt}},
                     {{27020, islandRcon, centerGame}}},
        ConflictCase{"ThreeUsesOfOnePort",
                     {{"Island", 7777, 7777}, {"Center", 7777, 27021}},
                     {{7777, islandGame, islandRcon}, {7777, islandGame, centerGame}, {7777, islandRcon, centerGame}}}),
    [](const auto &info) { return std::string(info.param.name); });

}  // namespace
