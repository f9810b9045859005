#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

// The remote console's packets (the Source RCON protocol): a little-endian
// 32-bit size that counts the bytes after it, a 32-bit id, a 32-bit type, the
// body ended by a NUL byte and one more NUL byte for an empty second string.
namespace rcon {

// Packet types. A command and an authentication answer share the value 2.
inline constexpr std::int32_t kResponseValue = 0;
inline constexpr std::int32_t kExecCommand = 2;
inline constexpr std::int32_t kAuthResponse = 2;
inline constexpr std::int32_t kAuth = 3;

// The id with which a server refuses a password.
inline constexpr std::int32_t kAuthFailedId = -1;

// Size field bounds: id, type and the two NUL bytes at least; the upper bound
// leaves room for servers that send more than the 4096 bytes the protocol
// names, while a size from a broken stream cannot make the reader wait for, or
// hold, megabytes.
inline constexpr std::int32_t kMinSize = 10;
inline constexpr std::int32_t kMaxSize = 64 * 1024;

struct Packet {
    std::int32_t id = 0;
    std::int32_t type = 0;
    std::string body;

    bool operator==(const Packet &) const = default;
};

// The bytes of `packet`; nothing when its body holds a NUL byte or is too long.
std::optional<std::string> encode(const Packet &packet);

// Why the stream cannot be read any further.
struct Malformed {
    std::string reason;
};

// Takes the bytes of a stream as they come, in pieces of any size, and gives
// the packets in it. Once the stream is found malformed it stays so.
class PacketReader {
public:
    void feed(std::string_view bytes);

    // The next whole packet, nothing while more bytes are needed, or why the
    // stream is malformed.
    std::variant<std::monostate, Packet, Malformed> next();

    // Bytes received but not yet part of a packet.
    std::size_t pending() const { return m_buffer.size() - m_offset; }

private:
    std::string m_buffer;
    std::size_t m_offset = 0;
    std::optional<Malformed> m_malformed;
};

}  // namespace rcon
