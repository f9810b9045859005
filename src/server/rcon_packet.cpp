/*
 * Turns packets into bytes and a byte stream back into packets. encode() builds one packet whole,
 * while PacketReader collects what feed() gives it and next() cuts off one packet per call by
 * moving m_offset. After each feed(), next() should be called until it gives monostate, or whole
 * packets pile up in the buffer.
 */
#include "server/rcon_packet.h"

namespace rcon {

namespace {

void appendInt32(std::string &out, std::int32_t value)
{
    const auto bits = static_cast<std::uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<char>((bits >> shift) & 0xFF));
}

std::int32_t readInt32(std::string_view bytes)
{
    std::uint32_t bits = 0;
    // Needs at least four bytes. The cast to unsigned char keeps a byte above 0x7F from being
    // sign-extended over the others.
    for (int i = 3; i >= 0; --i)
        bits = (bits << 8) | static_cast<unsigned char>(bytes[static_cast<std::size_t>(i)]);
    return static_cast<std::int32_t>(bits);
}

}  // namespace

std::optional<std::string> encode(const Packet &packet)
{
    if (packet.body.find('\0') != std::string::npos)
        return std::nullopt;
    // The size leaves out its own four bytes: a body of 5 bytes gives 15, and 19 bytes are sent.
    const std::size_t size = 4 + 4 + packet.body.size() + 2;
    if (size > static_cast<std::size_t>(kMaxSize))
        return std::nullopt;
    std::string out;
    out.reserve(4 + size);
    appendInt32(out, static_cast<std::int32_t>(size));
    appendInt32(out, packet.id);
    appendInt32(out, packet.type);
    out += packet.body;
    out.push_back('\0');
    out.push_back('\0');
    return out;
}

void PacketReader::feed(std::string_view bytes)
{
    if (m_malformed)
        return;
    // Drop what has been read before growing, so the buffer holds at most one packet and a piece.
    if (m_offset > 0) {
        m_buffer.erase(0, m_offset);
        m_offset = 0;
    }
    m_buffer.append(bytes);
}

std::variant<std::monostate, Packet, Malformed> PacketReader::next()
{
    if (m_malformed)
        return *m_malformed;
    const std::string_view rest = std::string_view(m_buffer).substr(m_offset);
    if (rest.size() < 4)
        return std::monostate{};
    const std::int32_t size = readInt32(rest);
    // Checked before waiting for the rest, and it also rules out negative sizes ahead of the cast
    // below.
    if (size < kMinSize || size > kMaxSize) {
        m_malformed = Malformed{"packet size " + std::to_string(size) + " is out of bounds"};
        return *m_malformed;
    }
    const auto total = 4 + static_cast<std::size_t>(size);
    if (rest.size() < total)
        return std::monostate{};

    const std::string_view packet = rest.substr(0, total);
    if (packet[total - 1] != '\0' || packet[total - 2] != '\0') {
        m_malformed = Malformed{"packet does not end in two NUL bytes"};
        return *m_malformed;
    }
    // The body is a NUL-terminated string; the first NUL ends it.
    std::string_view body = packet.substr(12, total - 12 - 2);
    body = body.substr(0, body.find('\0'));
    // The bytes themselves stay until the next feed(), so the views into m_buffer remain valid for
    // the return below.
    m_offset += total;
    return Packet{readInt32(packet.substr(4)), readInt32(packet.substr(8)), std::string(body)};
}

}  // namespace rcon
