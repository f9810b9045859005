#pragma once

#include <string_view>

// What an IPv4 address that a router names as its external one says about
// whether players on the internet can reach a forward on it.
enum class AddressReach {
    // On the internet: a forward to this PC lets players in.
    Public,
    // A private or link-local network's (10/8, 172.16/12, 192.168/16,
    // 169.254/16, 127/8): the router is behind another router of the host's.
    Private,
    // 100.64.0.0/10: the provider shares one public address among many
    // customers, and no forward on this router can help.
    CarrierGradeNat,
    // Not a dotted IPv4 address, or one nobody can reach (0.0.0.0).
    Unusable,
};

AddressReach reachOfIPv4(std::string_view address);
