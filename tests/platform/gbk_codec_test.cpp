/*
 * Tests conversion between UTF-8 and GBK for text and paths, plus a UTF-8 validity check. Known
 * pairs must convert exactly in both directions. Unreadable GBK bytes become the replacement
 * character one byte at a time, while each broken UTF-8 character becomes one question mark. A
 * multi-megabyte text checks that long inputs with scattered errors come through whole, and paths
 * go to UTF-8 and back.
 */
#include "platform/GbkCodec.h"

#include <gtest/gtest.h>

#include <string>

namespace kestrova {
namespace {

using namespace std::string_literals;

const std::string kReplacement = "\xEF\xBF\xBD";  // U+FFFD in UTF-8

struct TextPair {
    const char* label;
    std::string utf8;
    std::string gbk;
};

// Lets gtest print a failing case by its label instead of its raw bytes.
void PrintTo(const TextPair& c, std::ostream* os) {
    *os << c.label;
}

class GbkRoundTrip : public ::testing::TestWithParam<TextPair> {};

TEST_P(GbkRoundTrip, ConvertsBothWays) {
    const TextPair& pair = GetParam();
    EXPECT_EQ(Utf8ToGbk(pair.utf8), pair.gbk);
    EXPECT_EQ(GbkToUtf8(pair.gbk), pair.utf8);
}

// The lambda turns each label into the instance's name. The s suffix keeps the NUL inside
// NulInside, which conversion must pass through rather than stop at.
INSTANTIATE_TEST_SUITE_P(
    Texts, GbkRoundTrip,
    ::testing::Values(TextPair{"Ascii", "Picture 01.jpg", "Picture 01.jpg"},
                      TextPair{"Gallery", "图库", "\xCD\xBC\xBF\xE2"},
                      TextPair{"LastUpdate", "最后更新: ", "\xD7\xEE\xBA\xF3\xB8\xFC\xD0\xC2: "},
                      TextPair{"FullWidthComma", "，", "\xA3\xAC"},
                      TextPair{"TrailByte5C", "乗", "\x81\x5C"},
                      TextPair{"NulInside", "a\0图"s, "a\0\xCD\xBC"s},
                      // Beyond GBK: GB18030's four-byte form keeps it instead of losing it.
                      TextPair{"Emoji", "\xF0\x9F\x98\x80", "\x94\x39\xFC\x36"}),
    [](const auto& info) { return std::string(info.param.label); });

struct Broken {
    const char* label;
    std::string input;
    std::string expected;
};

void PrintTo(const Broken& c, std::ostream* os) {
    *os << c.label;
}

class BrokenGbk : public ::testing::TestWithParam<Broken> {};

// An unreadable byte is replaced on its own and reading resumes at the next byte, so a bad lead
// byte does not swallow the ASCII byte after it. In CutFourByteForm, the first byte is refused,
// the second comes through as itself, and the last, lacking its partner, is refused too.
TEST_P(BrokenGbk, EachUnreadableByteBecomesTheReplacementCharacter) {
    EXPECT_EQ(GbkToUtf8(GetParam().input), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, BrokenGbk,
    ::testing::Values(Broken{"Empty", "", ""},
                      Broken{"LoneLeadByteAtEnd", "a\xCD", "a" + kReplacement},
                      Broken{"Lone80", "\x80", kReplacement},
                      Broken{"ByteFF", "x\xFFy", "x" + kReplacement + "y"},
                      // The ASCII byte after a broken lead is read again as itself.
                      Broken{"LeadBeforeSlash", "a\x81/b", "a" + kReplacement + "/b"},
                      Broken{"CutFourByteForm", "\x94\x39\xFC", kReplacement + "9" + kReplacement},
                      Broken{"GoodTextAroundBadByte", "\xCD\xBC\x80\xBF\xE2",
                             "图" + kReplacement + "库"}),
    [](const auto& info) { return std::string(info.param.label); });

class BrokenUtf8 : public ::testing::TestWithParam<Broken> {};

// A sequence cut off at the end, an overlong form and an encoded surrogate each count as one
// broken character and yield a single '?'. A stray continuation or Latin-1 byte is also one '?'.
TEST_P(BrokenUtf8, EachBrokenCharacterBecomesOneQuestionMark) {
    EXPECT_EQ(Utf8ToGbk(GetParam().input), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, BrokenUtf8,
    ::testing::Values(Broken{"Empty", "", ""}, Broken{"CutAtEnd", "a\xE5\x9B", "a?"},
                      Broken{"StrayContinuation", "a\x80z", "a?z"},
                      Broken{"OverlongSlash", "\xC0\xAF", "?"},
                      Broken{"EncodedSurrogate", "\xED\xA0\x80x", "?x"},
                      Broken{"Latin1Byte", "caf\xE9!", "caf?!"},
                      Broken{"GoodTextAroundBadByte", "图\xFF库", "\xCD\xBC?\xBF\xE2"}),
    [](const auto& info) { return std::string(info.param.label); });

// A whole catalogue page is several megabytes; the output buffer must grow without losing or
// repeating bytes, and an error deep inside must not end the conversion.
TEST(GbkCodecLargeText, ConvertsMegabytesWithErrorsScattered) {
    // None of these bytes is the '\x80' inserted below, so stripping every such byte later leaves
    // only whole lines.
    const std::string gbkLine = "\xCD\xBC\xBF\xE2,12345,\xD7\xEE\xBA\xF3\xB8\xFC\xD0\xC2\r\n";
    const std::string utf8Line = "图库,12345,最后更新\r\n";
    std::string gbk;
    std::string expected;
    for (int i = 0; gbk.size() < 4'500'000; ++i) {
        gbk += gbkLine;
        expected += utf8Line;
        if (i % 997 == 0) {
            gbk += '\x80';
            expected += kReplacement;
        }
    }
    const std::string utf8 = GbkToUtf8(gbk);
    // Sizes are compared first and the bodies through EXPECT_TRUE, so a failure does not print
    // megabytes of text.
    ASSERT_EQ(utf8.size(), expected.size());
    EXPECT_TRUE(utf8 == expected);

    std::string gbkWithoutErrors;
    for (const char c : gbk) {
        if (c != '\x80') {
            gbkWithoutErrors += c;
        }
    }
    // Without the bad bytes, the text must survive a trip to UTF-8 and back unchanged.
    EXPECT_TRUE(Utf8ToGbk(GbkToUtf8(gbkWithoutErrors)) == gbkWithoutErrors);
}

TEST(GbkCodecPaths, NativePathIsUtf8AndComesBack) {
    const std::string gbkPath = "/home/user/\xCD\xBC\xBF\xE2/a.jpg";
    EXPECT_EQ(GbkPathToNative(gbkPath), "/home/user/图库/a.jpg");
    EXPECT_EQ(NativePathToGbk(GbkPathToNative(gbkPath)), gbkPath);
}

struct Utf8Case {
    const char* label;
    std::string text;
    bool valid;
};

void PrintTo(const Utf8Case& c, std::ostream* os) {
    *os << c.label;
}

class Utf8Validity : public ::testing::TestWithParam<Utf8Case> {};

TEST_P(Utf8Validity, JudgesWellFormedness) {
    // Accepts the empty string and the highest four-byte sequence. Refuses the sequence just past
    // it, GBK bytes, stray or missing continuation bytes, overlong forms and surrogates.
    EXPECT_EQ(IsValidUtf8(GetParam().text), GetParam().valid);
}

INSTANTIATE_TEST_SUITE_P(Texts, Utf8Validity,
                         ::testing::Values(Utf8Case{"Empty", "", true},
                                           Utf8Case{"Ascii", "LastSavepath", true},
                                           Utf8Case{"Chinese", "图库", true},
                                           Utf8Case{"FourByte", "\xF0\x9F\x98\x80", true},
                                           Utf8Case{"Highest", "\xF4\x8F\xBF\xBF", true},
                                           Utf8Case{"AboveHighest", "\xF4\x90\x80\x80", false},
                                           Utf8Case{"Gbk", "\xCD\xBC\xBF\xE2", false},
                                           Utf8Case{"StrayContinuation", "a\x80", false},
                                           Utf8Case{"CutShort", "\xE5\x9B", false},
                                           Utf8Case{"OverlongTwoByte", "\xC1\xBF", false},
                                           Utf8Case{"OverlongThreeByte", "\xE0\x80\xAF", false},
                                           Utf8Case{"Surrogate", "\xED\xB0\x80", false}),
                         [](const auto& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace kestrova
