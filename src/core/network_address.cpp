/*
 * Parses a dotted IPv4 address strictly and sorts it by its first two octets; text that octetsOf
 * rejects comes out as Unusable.
 */
#include "core/network_address.h"

#include <array>
#include <charconv>
#include <optional>

namespace {

std::optional<std::array<unsigned, 4>> octetsOf(std::string_view address)
{
    std::array<unsigned, 4> octets{};
    const char *at = address.data();
    const char *end = address.data() + address.size();
    for (std::size_t i = 0; i < octets.size(); ++i) {
        if (i > 0) {
            if (at == end || *at != '.')
                return std::nullopt;
            ++at;
        }
        // Leading zeros would read as octal to some parsers: a router never writes them.
        if (at == end || (*at == '0' && at + 1 != end && at[1] != '.'))
            return std::nullopt;
        // from_chars takes no sign or blank for an unsigned number; 256 parses but fails the range
        // check.
        const auto [next, error] = std::from_chars(at, end, octets[i]);
        if (error != std::errc() || next == at || octets[i] > 255)
            return std::nullopt;
        at = next;
    }
    // Text left after the fourth octet fails the whole address, such as a port or the fifth part
    // of 1.2.3.4.5.
    if (at != end)
        return std::nullopt;
    return octets;
}

}  // namespace

AddressReach reachOfIPv4(std::string_view address)
{
    const std::optional<std::array<unsigned, 4>> octets = octetsOf(address);
    if (!octets)
        return AddressReach::Unusable;
    const auto [a, b, c, d] = *octets;
    // From 224 up lie the multicast and reserved ranges, which name no single host.
    if (a == 0 || a >= 224)
        return AddressReach::Unusable;
    if (a == 10 || a == 127 || (a == 172 && b >= 16 && b <= 31) || (a == 192 && b == 168) || (a == 169 && b == 254))
        return AddressReach::Private;
    if (a == 100 && b >= 64 && b <= 127)
        return AddressReach::CarrierGradeNat;
    (void)c;
    (void)d;
    return AddressReach::Public;
}
