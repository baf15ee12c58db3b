/*
 * Checks ErrorBoxText on texts of many shapes. Texts up to kErrorBoxTextLimit bytes come back
 * unchanged. A longer text keeps a head and a tail of at most half the limit each, joined by
 * "...". The cut points never split a GB-encoded character of two or four bytes, so the head may
 * give up bytes at its end and the tail at its start. Each case gives the byte counts kept on each
 * side.
 */
#include <gtest/gtest.h>

#include <string>

#include "presentation/ErrorBoxText.h"

namespace kestrova {
namespace {

std::string Repeat(std::string_view piece, std::size_t times) {
    std::string text;
    for (std::size_t i = 0; i < times; ++i) {
        text += piece;
    }
    return text;
}

TEST(ErrorBoxTextTest, LongTextsKeepTheirBeginningAndEndCutOnCharacterBoundaries) {
    const std::size_t limit = kErrorBoxTextLimit;
    const std::size_t half = limit / 2;
    const std::string zhong = "\xD6\xD0";             // a double-byte character
    const std::string at = "\x81\x40";                // its trail byte reads as "@"
    const std::string fourByte = "\x81\x30\x81\x30";  // a four-byte GB18030 sequence
    const std::string reason = "' is not a valid integer value";
    struct Case {
        const char* name;
        std::string text;
        bool cut;
        std::size_t head;  // bytes kept from the beginning, before "...", when cut
        std::size_t tail;  // bytes kept from the end, after "...", when cut
    } cases[] = {
        {"empty", "", false, 0, 0},
        {"a short error", "List index out of bounds (3)", false, 0, 0},
        {"exactly at the limit", std::string(limit, 'a'), false, 0, 0},
        {"one byte over", std::string(limit + 1, '1'), true, half, half},
        {"a number too long to read keeps its reason", "'" + std::string(1'000'000, '8') + reason,
         true, half, half},
        {"a double-byte character across the beginning's end",
         std::string(half - 1, 'a') + zhong + std::string(limit, 'b'), true, half - 1, half},
        {"a double-byte character ending at the beginning's end",
         std::string(half - 2, 'a') + zhong + std::string(limit, 'b'), true, half, half},
        {"trail bytes that read as ASCII, in step", Repeat(at, limit), true, half, half},
        {"trail bytes that read as ASCII, out of step at the beginning", "a" + Repeat(at, limit),
         true, half - 1, half},
        {"trail bytes that read as ASCII, out of step at the end", Repeat(at, limit) + "x", true,
         half, half - 1},
        {"a double-byte character across the end's start",
         std::string(limit, 'a') + zhong + std::string(half - 1, 'b'), true, half, half - 1},
        {"a four-byte sequence across the beginning's end",
         std::string(half - 3, 'a') + fourByte + std::string(limit, 'b'), true, half - 3, half},
        {"four-byte sequences whose digits read as ASCII, out of step at the end",
         Repeat(fourByte, limit) + "xyz", true, half - 2, half - 3},
        {"a lone lead byte at the end", std::string(limit, 'a') + "\x81", true, half, half},
        {"a lead byte before a byte that cannot trail it",
         std::string(half - 1, 'a') + "\x81" + "," + std::string(limit, 'b'), true, half, half},
    };
    for (const Case& c : cases) {
        const std::string shown = ErrorBoxText(c.text);
        if (!c.cut) {
            EXPECT_EQ(shown, c.text) << c.name;
            continue;
        }
        // substr(size - tail) keeps the last tail bytes of the text.
        EXPECT_EQ(shown, c.text.substr(0, c.head) + "..." + c.text.substr(c.text.size() - c.tail))
            << c.name;
        // Since neither side exceeds half, the shown text is never longer than the limit plus the
        // three dots.
        EXPECT_LE(shown.size(), limit + 3) << c.name;
    }
}

}  // namespace
}  // namespace kestrova
