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

TEST(ErrorBoxTextTest, LongTextsAreCutOnACharacterBoundary) {
    const std::size_t limit = kErrorBoxTextLimit;
    const std::string zhong = "\xD6\xD0";             // a double-byte character
    const std::string at = "\x81\x40";                // its trail byte reads as "@"
    const std::string fourByte = "\x81\x30\x81\x30";  // a four-byte GB18030 sequence
    struct Case {
        const char* name;
        std::string text;
        bool cut;
        std::size_t kept;  // bytes kept before "..." when cut
    } cases[] = {
        {"empty", "", false, 0},
        {"a short error", "List index out of bounds (3)", false, 0},
        {"exactly at the limit", std::string(limit, 'a'), false, 0},
        {"one byte over", std::string(limit + 1, '1'), true, limit},
        {"megabytes of digits", std::string(10'000'000, '7'), true, limit},
        {"a double-byte character across the limit", std::string(limit - 1, 'a') + zhong + "tail",
         true, limit - 1},
        {"a double-byte character ending at the limit",
         std::string(limit - 2, 'a') + zhong + "tail", true, limit},
        {"trail bytes that read as ASCII, in step", Repeat(at, limit), true, limit},
        {"trail bytes that read as ASCII, out of step", "a" + Repeat(at, limit), true, limit - 1},
        {"a four-byte sequence across the limit", std::string(limit - 3, 'a') + fourByte + "tail",
         true, limit - 3},
        {"a lone lead byte at the end", std::string(limit, 'a') + "\x81", true, limit},
    };
    for (const Case& c : cases) {
        const std::string shown = ErrorBoxText(c.text);
        if (!c.cut) {
            EXPECT_EQ(shown, c.text) << c.name;
            continue;
        }
        EXPECT_EQ(shown, c.text.substr(0, c.kept) + "...") << c.name;
        EXPECT_LE(shown.size(), limit + 3) << c.name;
    }
}

}  // namespace
}  // namespace kestrova
