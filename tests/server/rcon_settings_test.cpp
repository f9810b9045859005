/*
 * Checks how the remote console's settings are filled into an ini text and how a free port is
 * chosen for it. Both suites are tables of an input and its exact result. The ini rows are parsed,
 * changed and written back, so they also pin the written form: a blank line before the section and
 * spaces around each equals sign.
 */
#include "ini_file/ini_document.h"
#include "server/rcon_settings.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// after is the whole text, key order included: keys already in the file keep their place, and
// missing ones follow at the end of the section.
struct EnableCase {
    const char *name;
    const char *before;
    const char *after;
    std::uint16_t port;
};

class EnableRcon : public ::testing::TestWithParam<EnableCase> {};

// What the host set stays; only what is missing or unusable is filled in.
TEST_P(EnableRcon, KeepsWhatTheFileAlreadySetsRight)
{
    IniDocument document = IniDocument::parse(GetParam().before);
    // The returned port is the one now in force: 27111 where the file sets it, and the default
    // passed in where it is missing or unusable.
    EXPECT_EQ(enableRcon(document, kDefaultRconPort, "generated"), GetParam().port);
    EXPECT_EQ(document.toText(), GetParam().after);
    EXPECT_TRUE(rconSettingsOf(document).usable());
}

INSTANTIATE_TEST_SUITE_P(
    Files, EnableRcon,
    ::testing::Values(
        EnableCase{"NoSection", "",
                   "\n[ServerSettings]\nRCONEnabled = True\nRCONPort = 27020\nServerAdminPassword = generated\n",
                   27020},
        EnableCase{"PortAndPasswordKept",
                   "[ServerSettings]\nRCONEnabled=False\nRCONPort=27111\nServerAdminPassword=mine\n",
                   "\n[ServerSettings]\nRCONEnabled = True\nRCONPort = 27111\nServerAdminPassword = mine\n", 27111},
        EnableCase{"UnusablePortReplaced", "[ServerSettings]\nRCONPort=abc\n",
                   "\n[ServerSettings]\nRCONPort = 27020\nRCONEnabled = True\nServerAdminPassword = generated\n",
                   27020},
        EnableCase{"KeysKeepTheirSpelling", "[serversettings]\nrconenabled=false\nserveradminpassword=mine\n",
                   "\n[serversettings]\nrconenabled = True\nserveradminpassword = mine\nRCONPort = 27020\n", 27020}),
    [](const auto &info) { return std::string(info.param.name); });

struct PortCase {
    const char *name;
    std::vector<std::uint16_t> taken;
    std::uint16_t port;
};

class RconPortAvoiding : public ::testing::TestWithParam<PortCase> {};

// A new server's remote console keeps the game's default unless another use of the port has it.
TEST_P(RconPortAvoiding, TakesTheDefaultOrTheNextFreePortUp)
{
    EXPECT_EQ(rconPortAvoiding(GetParam().taken), GetParam().port);
}

// The taken ports come in no order: with 27022, 27020 and 27021 taken, the search from 27020
// upwards ends at 27023. A taken 27021 alone changes nothing, since the default itself is free.
INSTANTIATE_TEST_SUITE_P(Ports, RconPortAvoiding,
                         ::testing::Values(PortCase{"NothingTaken", {}, 27020},
                                           PortCase{"OnlyGamePorts", {7777, 7779}, 27020},
                                           PortCase{"DefaultTaken", {7777, 27020}, 27021},
                                           PortCase{"SeveralInARowTaken", {27022, 27020, 27021}, 27023},
                                           PortCase{"AboveTheDefaultTakenOnly", {27021}, 27020}),
                         [](const auto &info) { return std::string(info.param.name); });

}  // namespace
