// Feeds arbitrary bytes to the remote console's packet reader, whole and in
// pieces. It must never crash or hang, must read the same packets however the
// bytes are cut, and every packet it reads must come back from its own bytes.
#include "server/rcon_packet.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace {

void require(bool condition)
{
    if (!condition)
        std::abort();
}

struct Reading {
    std::vector<rcon::Packet> packets;
    bool malformed = false;
};

Reading readAll(std::string_view bytes, std::size_t piece)
{
    Reading reading;
    rcon::PacketReader reader;
    for (std::size_t at = 0; at < bytes.size() && !reading.malformed; at += piece) {
        reader.feed(bytes.substr(at, piece));
        for (;;) {
            auto next = reader.next();
            if (std::holds_alternative<std::monostate>(next))
                break;
            if (std::holds_alternative<rcon::Malformed>(next)) {
                reading.malformed = true;
                break;
            }
            reading.packets.push_back(std::get<rcon::Packet>(std::move(next)));
        }
    }
    return reading;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0)
        return 0;
    // The first byte chooses how the rest is cut into reads.
    const std::size_t piece = 1 + data[0] % 16;
    const std::string_view bytes(reinterpret_cast<const char *>(data) + 1, size - 1);

    const Reading whole = readAll(bytes, bytes.size() + 1);
    const Reading cut = readAll(bytes, piece);
    require(whole.malformed == cut.malformed);
    require(whole.packets == cut.packets);

    for (const rcon::Packet &packet : whole.packets) {
        require(packet.body.find('\0') == std::string::npos);
        const auto encoded = rcon::encode(packet);
        require(encoded.has_value());
        const Reading again = readAll(*encoded, encoded->size());
        require(!again.malformed && again.packets.size() == 1 && again.packets[0] == packet);
    }
    return 0;
}
