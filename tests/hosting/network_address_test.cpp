/*
 * Checks the decisions behind the hosting features that can be made on plain values, without a
 * router, a firewall or a server. IPv4 addresses are sorted by their reach, the arguments of a
 * firewall rule are built or refused, and a rule's port list is tested against one port. Addresses
 * and port lists run from tables, one named row per case, while the rule arguments are compared as
 * a whole command line.
 */
#include "core/firewall_rule_command.h"
#include "core/network_address.h"

#include <gtest/gtest.h>

namespace {

struct ReachCase {
    const char *name;
    const char *address;
    AddressReach reach;
};

class AddressReachOf : public ::testing::TestWithParam<ReachCase> {};

TEST_P(AddressReachOf, Address) { EXPECT_EQ(reachOfIPv4(GetParam().address), GetParam().reach); }

// The rows sit on the edges of the ranges. After 100, second octets 64 to 127 are carrier-grade
// NAT, so 63 and 128 are public; after 172, 16 to 31 are private, so 32 is public. A leading zero
// is refused because some parsers read it as octal, making 010 mean 8.
INSTANTIATE_TEST_SUITE_P(Routers, AddressReachOf,
                         ::testing::Values(ReachCase{"Public", "203.0.113.7", AddressReach::Public},
                                           ReachCase{"PublicNextToCgnat", "100.128.0.1", AddressReach::Public},
                                           ReachCase{"PublicBelowCgnat", "100.63.255.255", AddressReach::Public},
                                           ReachCase{"CgnatLowest", "100.64.0.0", AddressReach::CarrierGradeNat},
                                           ReachCase{"CgnatHighest", "100.127.255.255", AddressReach::CarrierGradeNat},
                                           ReachCase{"Private10", "10.1.2.3", AddressReach::Private},
                                           ReachCase{"Private172", "172.16.0.1", AddressReach::Private},
                                           ReachCase{"Private172Top", "172.31.255.254", AddressReach::Private},
                                           ReachCase{"PublicAbove172", "172.32.0.1", AddressReach::Public},
                                           ReachCase{"Private192", "192.168.0.1", AddressReach::Private},
                                           ReachCase{"LinkLocal", "169.254.10.1", AddressReach::Private},
                                           ReachCase{"Unspecified", "0.0.0.0", AddressReach::Unusable},
                                           ReachCase{"Empty", "", AddressReach::Unusable},
                                           ReachCase{"OctetTooLarge", "203.0.113.256", AddressReach::Unusable},
                                           ReachCase{"ThreeOctets", "203.0.113", AddressReach::Unusable},
                                           ReachCase{"TrailingText", "203.0.113.7x", AddressReach::Unusable},
                                           ReachCase{"LeadingZero", "010.0.0.1", AddressReach::Unusable}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(FirewallRuleArguments, ScopeOneUdpPortToTheServersExecutable)
{
    // Name and path contain spaces, so both must come out in quotes or they would fall apart into
    // several arguments.
    const auto arguments = firewallRuleArguments(
        "Harbrix: My Island (UDP 7777)", "D:\\ARK Servers\\ShooterGame\\Binaries\\Win64\\ArkAscendedServer.exe", 7777);
    ASSERT_TRUE(arguments.has_value());
    EXPECT_EQ(joinedArguments(*arguments),
              "advfirewall firewall add rule name=\"Harbrix: My Island (UDP 7777)\" dir=in action=allow "
              "program=\"D:\\ARK Servers\\ShooterGame\\Binaries\\Win64\\ArkAscendedServer.exe\" protocol=UDP "
              "localport=7777 enable=yes profile=any");
}

// A quote inside the name or path would close the quoted value, and the rest would count as
// further arguments; localport=any would then widen the rule. Such input, like port 0, yields no
// arguments at all.
TEST(FirewallRuleArguments, RefuseWhatWouldEndAValueEarly)
{
    EXPECT_FALSE(firewallRuleArguments("Harbrix \" dir=out", "C:\\ARK\\ArkAscendedServer.exe", 7777));
    EXPECT_FALSE(firewallRuleArguments("Harbrix", "C:\\ARK\" localport=any \"\\ArkAscendedServer.exe", 7777));
    EXPECT_FALSE(firewallRuleArguments("Harbrix", "C:\\ARK\\ArkAscendedServer.exe", 0));
}

struct PortListCase {
    const char *name;
    const char *ports;
    bool covers7777;
};

class PortList : public ::testing::TestWithParam<PortListCase> {};

TEST_P(PortList, Covers) { EXPECT_EQ(portListCovers(GetParam().ports, 7777), GetParam().covers7777); }

// Ranges include their ends: 7700-7776 stops one short of 7777. The entry 77771 begins with the
// wanted digits, so a search for the text would wrongly match it.
INSTANTIATE_TEST_SUITE_P(
    Rules, PortList,
    ::testing::Values(PortListCase{"Same", "7777", true}, PortListCase{"Other", "7778", false},
                      PortListCase{"Any", "*", true}, PortListCase{"Empty", "", false},
                      PortListCase{"InRange", "7770-7780", true}, PortListCase{"RangeBelow", "7700-7776", false},
                      PortListCase{"InList", "27015,7777", true}, PortListCase{"InListWithSpaces", "27015, 7777", true},
                      PortListCase{"PrefixOnly", "77771", false}, PortListCase{"Garbage", "abc", false}),
    [](const auto &info) { return std::string(info.param.name); });

}  // namespace
