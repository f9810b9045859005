/*
 * Checks the way of a file's bytes into UTF-8 text and back. The byte order mark decides the
 * encoding: a UTF-16 mark is taken off the text and put back on writing, while a UTF-8 mark stays
 * part of the text. Decoding gives nothing for broken UTF-16.
 */
#include "ini_file/file_text_encoding.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

using namespace std::string_literals;

struct EncodingCase {
    const char *name;
    std::string bytes;
    std::string utf8;
    FileTextEncoding encoding;
};

void PrintTo(const EncodingCase &testCase, std::ostream *out) { *out << testCase.name; }

class FileTextEncodingTest : public ::testing::TestWithParam<EncodingCase> {};

TEST_P(FileTextEncodingTest, DecodesTheFileAndWritesTheSameBytesBack)
{
    const std::optional<DecodedFileText> decoded = decodeFileText(GetParam().bytes);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->utf8, GetParam().utf8);
    EXPECT_EQ(decoded->encoding, GetParam().encoding);
    // Text that already has CR LF must not get a second CR here, although the encoder adds one to
    // a bare LF in UTF-16.
    EXPECT_EQ(encodeFileText(decoded->utf8, decoded->encoding), GetParam().bytes);
}

// 日本 is U+65E5 U+672C; 🦖 (U+1F996) needs a surrogate pair.
INSTANTIATE_TEST_SUITE_P(
    Files, FileTextEncodingTest,
    ::testing::Values(EncodingCase{"Utf8", "[S]\nA=1\n", "[S]\nA=1\n", FileTextEncoding::Utf8},
                      EncodingCase{"Utf8KeepsItsByteOrderMark", "\xEF\xBB\xBF[S]\n", "\xEF\xBB\xBF[S]\n",
                                   FileTextEncoding::Utf8},
                      EncodingCase{"Utf16LittleEndianAsTheServerWritesIt", "\xFF\xFEN\0=\0\xE5\x65\x2C\x67\r\0\n\0"s,
                                   "N=\xE6\x97\xA5\xE6\x9C\xAC\r\n", FileTextEncoding::Utf16LittleEndian},
                      EncodingCase{"Utf16BigEndian", "\xFE\xFF\0N\0=\x65\xE5\0\r\0\n"s, "N=\xE6\x97\xA5\r\n",
                                   FileTextEncoding::Utf16BigEndian},
                      EncodingCase{"SurrogatePair", "\xFF\xFE\x3E\xD8\x96\xDD"s, "\xF0\x9F\xA6\x96",
                                   FileTextEncoding::Utf16LittleEndian}),
    [](const auto &info) { return std::string(info.param.name); });

// In the expected bytes `\0001` is a zero byte followed by the digit 1: an octal escape ends after
// three digits, whereas `\01` would be a single byte.
TEST(FileTextEncoding, WritesUtf16WithTheGamesLineEnds)
{
    EXPECT_EQ(encodeFileText("[S]\nA=1\n", FileTextEncoding::Utf16LittleEndian),
              "\xFF\xFE[\0S\0]\0\r\0\n\0A\0=\0001\0\r\0\n\0"s);
}

TEST(FileTextEncoding, RefusesBrokenUtf16)
{
    EXPECT_FALSE(decodeFileText("\xFF\xFEN"));  // Half a code unit.
    // U+1F996 is the pair D83E DD96, stored low byte first as 3E D8 96 DD; this case and the next
    // two use its halves. The `s` suffix keeps the zero byte, at which a plain literal would end.
    EXPECT_FALSE(decodeFileText("\xFF\xFE\x3E\xD8N\0"s));  // A high surrogate alone.
    EXPECT_FALSE(decodeFileText("\xFF\xFE\x96\xDD"));  // A low surrogate alone.
    EXPECT_FALSE(decodeFileText("\xFF\xFE\x3E\xD8"));  // A high surrogate at the end.
}

}  // namespace
