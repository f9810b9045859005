#include "server/terminal_text_scan.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The bytes with which something to leave out may start: control characters but
// tab, line feed and carriage return; DEL; and the UTF-8 lead bytes of the C1
// controls and of the bidirectional controls.
bool startsSomething(unsigned char c)
{
    return (c <= 0x1f && c != 0x09 && c != 0x0a && c != 0x0d) || c == 0x7f || c == 0xc2 || c == 0xe2;
}

// Every byte value at every place of a run longer than two blocks of the scan,
// so that each lane of a block and the bytes after the last whole block are
// all looked at.
TEST(TerminalTextScan, StopsAtTheFirstByteThatMayStartSomethingLeftOut)
{
    constexpr std::size_t kLength = 40;
    for (int value = 0; value < 256; ++value) {
        const auto c = static_cast<unsigned char>(value);
        for (std::size_t place = 0; place < kLength; ++place) {
            std::string text(kLength, 'a');
            text[place] = static_cast<char>(c);
            const std::size_t expected = startsSomething(c) ? place : kLength;
            ASSERT_EQ(cleanTextLength(text), expected) << "byte " << value << " at " << place;
            ASSERT_EQ(mayStartSomethingLeftOut(c), startsSomething(c)) << "byte " << value;
        }
    }
}

TEST(TerminalTextScan, FindsTheFirstOfSeveral)
{
    const std::string text = std::string(20, 'x') + "\xe2\x80\x94" + std::string(5, 'y') + "\x1b[m";
    EXPECT_EQ(cleanTextLength(text), 20u);
    EXPECT_EQ(cleanTextLength(std::string_view(text).substr(23)), 5u);
    EXPECT_EQ(cleanTextLength(""), 0u);
}

}  // namespace
