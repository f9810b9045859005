/*
 * Checks the bytes of the remote console protocol without any network. Encoding turns a packet
 * into bytes or refuses it; reading goes the other way, with bytes fed in and packets taken out by
 * calling next() until it has none. next() gives one of three results: a packet, nothing yet, or a
 * malformed stream. The login bytes written out by hand serve both directions, so an error shared
 * by encoder and reader would still show.
 */
#include "server/rcon_packet.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>

namespace {

using namespace std::string_literals;

// A login with id 7 and the password "pw", byte by byte.
const std::string kLoginBytes = "\x0C\x00\x00\x00"s
                                "\x07\x00\x00\x00"s
                                "\x03\x00\x00\x00"s
                                "pw\x00\x00"s;

// The size counts what follows it: 4 bytes of id, 4 of type, the body and 2 NUL bytes. For "pw"
// that is 12, or 0x0C, and for an empty body 10, or 0x0A. The id is signed, so -1 becomes four FF
// bytes.
TEST(RconPacket, EncodesLittleEndianSizeIdTypeAndTwoNulBytes)
{
    EXPECT_EQ(rcon::encode({7, rcon::kAuth, "pw"}), kLoginBytes);
    EXPECT_EQ(rcon::encode({-1, rcon::kAuthResponse, ""}), "\x0A\x00\x00\x00"s
                                                           "\xFF\xFF\xFF\xFF"s
                                                           "\x02\x00\x00\x00"s
                                                           "\x00\x00"s);
}

// A NUL inside the body would end it early for the reader, and a body of kMaxSize bytes is too
// long. Both give an empty result instead of a cut packet.
TEST(RconPacket, RefusesABodyThatCannotBeSent)
{
    EXPECT_FALSE(rcon::encode({1, rcon::kExecCommand, "Save\0World"s}));
    EXPECT_FALSE(rcon::encode({1, rcon::kExecCommand, std::string(rcon::kMaxSize, 'a')}));
}

TEST(RconPacket, ReadsPacketsFedInPiecesOfAnySize)
{
    const std::string stream = kLoginBytes + *rcon::encode({8, rcon::kResponseValue, "World Saved"});
    // The stream is 16 + 25 = 41 bytes long, so the pieces run from single bytes to everything at
    // once. That puts a break at every position, also inside the size field.
    for (std::size_t piece = 1; piece <= stream.size(); ++piece) {
        rcon::PacketReader reader;
        std::vector<rcon::Packet> packets;
        for (std::size_t at = 0; at < stream.size(); at += piece) {
            reader.feed(std::string_view(stream).substr(at, piece));
            // One piece can complete both packets, so the reader is emptied after each feed.
            for (auto next = reader.next(); std::holds_alternative<rcon::Packet>(next); next = reader.next())
                packets.push_back(std::get<rcon::Packet>(next));
        }
        ASSERT_EQ(packets.size(), 2U) << "pieces of " << piece;
        EXPECT_EQ(packets[0], (rcon::Packet{7, rcon::kAuth, "pw"}));
        EXPECT_EQ(packets[1], (rcon::Packet{8, rcon::kResponseValue, "World Saved"}));
        // No byte may be left over once both packets are out.
        EXPECT_EQ(reader.pending(), 0U);
    }
}

// The size of 14 leaves 4 bytes for the body, 00 00 00 01. The first is already NUL, so the body
// is empty and the 01 behind it is dropped without an error.
TEST(RconPacket, BodyEndsAtItsFirstNulByte)
{
    rcon::PacketReader reader;
    reader.feed("\x0E\x00\x00\x00"s
                "\x05\x00\x00\x00"s
                "\x00\x00\x00\x00"s
                "\x00\x00\x00\x01"s
                "\x00\x00"s);
    EXPECT_EQ(std::get<rcon::Packet>(reader.next()), (rcon::Packet{5, rcon::kResponseValue, ""}));
}

struct MalformedCase {
    const char *name;
    std::string bytes;
};

class RconMalformed : public ::testing::TestWithParam<MalformedCase> {};

// After a malformed packet nobody knows where the next one begins, so the error has to last: even
// a valid login fed afterwards is not read.
TEST_P(RconMalformed, IsAnErrorAndStaysOne)
{
    rcon::PacketReader reader;
    reader.feed(GetParam().bytes);
    const auto first = reader.next();
    ASSERT_TRUE(std::holds_alternative<rcon::Malformed>(first));
    EXPECT_FALSE(std::get<rcon::Malformed>(first).reason.empty());
    reader.feed(kLoginBytes);
    EXPECT_TRUE(std::holds_alternative<rcon::Malformed>(reader.next()));
}

// The smallest size is 10, so 9 is refused, as is FF FF FF FF, which reads as -1. The bytes 0B 00
// 01 00 are 65547, refused from the size alone without waiting for a body. The last two have a
// valid size of 12 but end in "cd" and in "c" with one NUL, where two NUL bytes belong.
INSTANTIATE_TEST_SUITE_P(Stream, RconMalformed,
                         ::testing::Values(MalformedCase{"SizeBelowTheSmallest", "\x09\x00\x00\x00"s
                                                                                 "\x01\x00\x00\x00"s
                                                                                 "\x00\x00\x00\x00\x00"s},
                                           MalformedCase{"NegativeSize", "\xFF\xFF\xFF\xFF"s},
                                           MalformedCase{"SizeAboveTheBound", "\x0B\x00\x01\x00"s},
                                           MalformedCase{"MissingTerminators", "\x0C\x00\x00\x00"s
                                                                               "\x01\x00\x00\x00"s
                                                                               "\x00\x00\x00\x00"s
                                                                               "abcd"s},
                                           MalformedCase{"MissingEmptyString", "\x0C\x00\x00\x00"s
                                                                               "\x01\x00\x00\x00"s
                                                                               "\x00\x00\x00\x00"s
                                                                               "abc\x00"s}),
                         [](const auto &info) { return std::string(info.param.name); });

// With 15 of the 16 bytes there is no packet and no error either; the last byte completes it, so
// the reader must have kept the rest.
TEST(RconPacket, AnIncompletePacketWaitsForMore)
{
    rcon::PacketReader reader;
    reader.feed(std::string_view(kLoginBytes).substr(0, kLoginBytes.size() - 1));
    EXPECT_TRUE(std::holds_alternative<std::monostate>(reader.next()));
    reader.feed(std::string_view(kLoginBytes).substr(kLoginBytes.size() - 1));
    EXPECT_TRUE(std::holds_alternative<rcon::Packet>(reader.next()));
}

}  // namespace
