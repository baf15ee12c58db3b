/*
 * Checks IsSafeFileName against a table of GBK-encoded names, each marked as expected to pass or
 * fail. The accepted names are single folder entries, including multi-byte characters whose second
 * byte equals the backslash byte, four-byte sequences and names with inner dots. The refused ones
 * are empty or dot names, anything with a slash or backslash separator, and names holding NUL,
 * newline, tab or 0x7F, including after a lone lead byte that forms no character.
 */
#include "platform/SafeFileName.h"

#include <gtest/gtest.h>

#include <string>

namespace kestrova {
namespace {

using namespace std::string_literals;

struct NameCase {
    const char* label;
    std::string gbkName;
    bool safe;
};

// Makes gtest print a case by its label instead of dumping the raw bytes of gbkName.
void PrintTo(const NameCase& c, std::ostream* os) {
    *os << c.label;
}

class SafeFileNameTable : public ::testing::TestWithParam<NameCase> {};

TEST_P(SafeFileNameTable, AcceptsOnlyNamesThatStayInTheirFolder) {
    EXPECT_EQ(IsSafeFileName(GetParam().gbkName), GetParam().safe);
}

// Each label becomes the test's name, so labels must stay unique and valid as gtest names. Cases
// with an embedded NUL use the s suffix so the string keeps the bytes after it.
INSTANTIATE_TEST_SUITE_P(
    Names, SafeFileNameTable,
    ::testing::Values(
        NameCase{"Plain", "a0012.jpg", true}, NameCase{"Spaces", "my picture (2).jpg", true},
        NameCase{"DotsInside", "..hidden..jpg", true},
        NameCase{"ChineseTitle", "\xCD\xBC\xBF\xE2\xA3\xAC\xD7\xEE\xBA\xF3.jpg", true},
        // Trail byte 0x5C is the byte of "\" but here part of one Chinese character.
        NameCase{"TrailByte5C", "\x81\x5C.jpg", true},
        NameCase{"TrailByte5CTwice", "a\x95\x5C\xD7\x5C", true},
        NameCase{"FourByteGb18030", "\x94\x39\xFC\x36.png", true}, NameCase{"Empty", "", false},
        NameCase{"Dot", ".", false}, NameCase{"DotDot", "..", false},
        NameCase{"ParentPath", "../x", false}, NameCase{"DeepParentPath", "../../.bashrc", false},
        NameCase{"Subfolder", "a/b", false}, NameCase{"LeadingSlash", "/etc/passwd", false},
        NameCase{"TrailingSlash", "a/", false}, NameCase{"Backslash", "a\\b", false},
        NameCase{"BackslashParent", "..\\x", false}, NameCase{"NulInside", "a\0.jpg"s, false},
        NameCase{"NewLine", "a\n.jpg", false}, NameCase{"Tab", "a\t.jpg", false},
        NameCase{"Delete", "a\x7F.jpg", false},
        // A lead byte before "/" is no character; the "/" is read on its own and separates.
        NameCase{"BrokenPairBeforeSlash", "\x81/etc", false},
        NameCase{"BrokenPairBeforeNul", "\x81\0x"s, false},
        NameCase{"BrokenPairBeforeNewLine", "\x81\nx", false},
        NameCase{"ChineseThenParent", "\xCD\xBC/../x", false}),
    [](const auto& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace kestrova
