/*
 * Tests the byte-level text helpers. SplitText cuts a text at each leftmost, non-overlapping
 * separator. ReadLines cuts a body into lines at LF, CR or CRLF and stops at the first NUL. ToInt
 * reads a 32-bit decimal or throws ReadError, and TextList, the list both splitters return, has
 * bounds-checked access and edits. Bytes are compared as bytes, so GBK text passes through
 * unchanged and a GBK trail byte equal to the separator still splits.
 */
#include "platform/TextRecords.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ReadError.h"
#include "platform/TextList.h"

namespace kestrova {
namespace {

using namespace std::string_view_literals;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

using Texts = std::vector<std::string>;

// ---- SplitText ---------------------------------------------------------------------------

struct SplitCase {
    const char* name;
    std::string_view text;
    std::string_view separator;
    Texts fields;
};

// Test names and failure messages show the case by its name rather than its bytes.
void PrintTo(const SplitCase& c, std::ostream* os) {
    *os << c.name;
}

class SplitTextTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitTextTest, GivesEveryFieldBetweenSeparators) {
    const SplitCase& c = GetParam();
    // to_vector copies the list into std::string entries, so the whole split is compared in one
    // EXPECT_EQ.
    EXPECT_EQ(SplitText(c.text, c.separator).to_vector(), c.fields);
}

// n separators give n+1 fields, empty ones included: ",," gives three empty fields. An empty
// separator never matches, so the text stays whole.
INSTANTIATE_TEST_SUITE_P(
    Cases, SplitTextTest,
    ::testing::Values(
        SplitCase{"EmptyTextIsOneEmptyField", "", ",", {""}},
        SplitCase{"NoSeparatorIsTheWholeText", "abc", ",", {"abc"}},
        SplitCase{"EmptyFieldsAtBothEndsRemain", ",a,", ",", {"", "a", ""}},
        SplitCase{"EmptyFieldInTheMiddleRemains", "a,,b", ",", {"a", "", "b"}},
        SplitCase{"OnlySeparators", ",,", ",", {"", "", ""}},
        SplitCase{"BlanksAreKept", " a , b ", ",", {" a ", " b "}},
        // 0xB0 0x7C is one GBK character whose second byte is "|": bytes are compared, so it
        // splits.
        SplitCase{"GbkTrailByteCounts", "A\xB0|B", "|", {"A\xB0", "B"}},
        SplitCase{"GbkTextAroundSeparator", "\xCD\xBC|\xBF\xE2", "|", {"\xCD\xBC", "\xBF\xE2"}},
        SplitCase{"TabSeparator", "7\tA07|t|-1", "\t", {"7", "A07|t|-1"}},
        SplitCase{"MultiByteSeparator", "a::b::", "::", {"a", "b", ""}},
        // Leftmost occurrences, not overlapping: ":::" holds one "::" and a stray ":".
        SplitCase{"MultiByteSeparatorNotOverlapping", "a:::b", "::", {"a", ":b"}},
        SplitCase{"MultiByteGbkSeparator", "x\xA1\xA2y\xA1\xA2", "\xA1\xA2", {"x", "y", ""}},
        SplitCase{"PartialMultiByteSeparatorAtEnd", "a:", "::", {"a:"}},
        SplitCase{"EmptySeparatorIsTheWholeText", "a,b", "", {"a,b"}},
        SplitCase{"NulBytesAreOrdinary", "a\0b,c"sv, ",", {std::string("a\0b", 3), "c"}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- ReadLines ---------------------------------------------------------------------------

struct LinesCase {
    const char* name;
    std::string_view body;
    Texts lines;
};

void PrintTo(const LinesCase& c, std::ostream* os) {
    *os << c.name;
}

class ReadLinesTest : public ::testing::TestWithParam<LinesCase> {};

TEST_P(ReadLinesTest, CutsAtEveryKindOfBreak) {
    const LinesCase& c = GetParam();
    EXPECT_EQ(ReadLines(c.body).to_vector(), c.lines);
}

// CRLF is one break, LF then CR are two. A final break adds no empty line, yet "\n\n" is two empty
// lines. A NUL ends the text, so nothing after it is read.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReadLinesTest,
    ::testing::Values(LinesCase{"CrLfAndFinalLf", "x\r\ny\n", {"x", "y"}},
                      LinesCase{"LoneCr", "x\ry", {"x", "y"}},
                      LinesCase{"TwoLfsAreTwoEmptyLines", "\n\n", {"", ""}},
                      LinesCase{"NulEndsTheText", "x\0y"sv, {"x"}},
                      LinesCase{"NulFirstGivesNoLines", "\0x\n"sv, {}},
                      LinesCase{"EmptyBodyGivesNoLines", "", {}},
                      LinesCase{"CrLfAloneIsOneEmptyLine", "\r\n", {""}},
                      LinesCase{"FinalCrAddsNoLine", "x\r", {"x"}},
                      LinesCase{"LfThenCrAreTwoBreaks", "a\n\rb", {"a", "", "b"}},
                      LinesCase{"CrThenCrLfAreTwoBreaks", "a\r\r\nb", {"a", "", "b"}},
                      LinesCase{"NoBreakIsOneLine", "abc", {"abc"}},
                      LinesCase{"NothingTrimmed", " a \t\r\n\tb ", {" a \t", "\tb "}},
                      LinesCase{"GbkBytesPass", "\xCD\xBC\r\n\xBF\xE2", {"\xCD\xBC", "\xBF\xE2"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ReadLinesEmpty, ViewWithoutStorageGivesNoLines) {
    // A default view has a null data pointer; reading it must not hand that to the C library.
    EXPECT_TRUE(ReadLines(std::string_view()).empty());
    // The same empty view still splits into one empty field, matching the empty-text case in the
    // table.
    EXPECT_THAT(SplitText(std::string_view(), ",").to_vector(), ElementsAre(""));
}

TEST(ReadLinesLarge, LineOfSeveralMegabytesStaysWhole) {
    std::string line;
    // Grows past 6 MiB in whole records that hold no line break, so the line must come back as one
    // entry.
    while (line.size() < 6 * 1024 * 1024) {
        line += "A1|\xCD\xBC\xBF\xE2|2026-12-15 18:30,";
    }
    const TextList lines = ReadLines(line + "\r\nend\n");
    // Exactly two lines: the long line is neither split at some buffer length nor cut short.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], line);
    EXPECT_EQ(lines[1], "end");
}

// ---- ToInt -------------------------------------------------------------------------------

struct IntCase {
    std::string_view text;
    std::int32_t value;
};

// Quotes the text so empty and blank cases stay visible in names and messages.
void PrintTo(const IntCase& c, std::ostream* os) {
    *os << '"' << c.text << '"';
}

class ToIntTest : public ::testing::TestWithParam<IntCase> {};

TEST_P(ToIntTest, ReadsDecimal) {
    EXPECT_EQ(ToInt(GetParam().text), GetParam().value);
}

// An optional sign and leading zeros are accepted over the full int32 range. The minimum is
// written as -2147483647 - 1 because 2147483648 alone is not an int literal.
INSTANTIATE_TEST_SUITE_P(Valid, ToIntTest,
                         ::testing::Values(IntCase{"0", 0}, IntCase{"-12", -12}, IntCase{"+7", 7},
                                           IntCase{"007", 7}, IntCase{"-0", 0},
                                           IntCase{"2147483647", 2147483647},
                                           IntCase{"-2147483648", -2147483647 - 1}));

class ToIntRejectTest : public ::testing::TestWithParam<std::string_view> {};

TEST_P(ToIntRejectTest, ThrowsReadErrorNamingTheText) {
    const std::string text(GetParam());
    try {
        ToInt(text);
        FAIL() << "accepted '" << text << "'";
    } catch (const ReadError& e) {
        // The message quotes the rejected text exactly as given.
        EXPECT_EQ(std::string(e.what()), "'" + text + "' is not a valid integer value");
    }
}

// Rejected: empty or sign-only text, any blank, trailing letters, values one past either end of
// int32 and far beyond, hex, decimals, a doubled sign and non-ASCII bytes.
INSTANTIATE_TEST_SUITE_P(Invalid, ToIntRejectTest,
                         ::testing::Values("", "-", "+", "1a", " 1", "1 ", "2147483648",
                                           "-2147483649", "99999999999999999999", "0x10", "1.0",
                                           "--1", "\xA3\xB1"));

// ---- TextList ----------------------------------------------------------------------------

void ExpectOutOfBounds(const std::function<void()>& action, std::string_view index) {
    try {
        action();
        FAIL() << "no error for index " << index;
    } catch (const ReadError& e) {
        EXPECT_EQ(std::string(e.what()), "List index out of bounds (" + std::string(index) + ")");
    }
}

// A list cut from one text shares one buffer between neighbouring entries: the case where a
// rewrite that spills over its own bytes would show up in the next entry.
class TextListTest : public ::testing::Test {
  protected:
    TextList list = SplitText("a,bb,ccc", ",");
};

TEST_F(TextListTest, CheckedAccessPastTheEndThrows) {
    EXPECT_EQ(list.at(2), "ccc");
    // at(3) on a three-entry list and at(0) on an empty list both throw.
    ExpectOutOfBounds([&] { (void)list.at(3); }, "3");
    ExpectOutOfBounds([] { (void)TextList().at(0); }, "0");
}

TEST_F(TextListTest, ChangesOutOfRangeThrowAndLeaveTheListAlone) {
    ExpectOutOfBounds([&] { list.set(3, "x"); }, "3");
    ExpectOutOfBounds([&] { list.erase(3); }, "3");
    // insert accepts an index up to size(), so 4 is the first refused; set and erase refuse from
    // size() on.
    ExpectOutOfBounds([&] { list.insert(4, "x"); }, "4");
    // A refused change leaves all three entries as they were.
    EXPECT_THAT(list.to_vector(), ElementsAre("a", "bb", "ccc"));
}

TEST_F(TextListTest, SetLongerTextKeepsTheOtherEntries) {
    // A longer middle entry must not overwrite the bytes of "ccc" that follow it in the shared
    // buffer.
    list.set(1, "a much longer text than before");
    EXPECT_THAT(list.to_vector(), ElementsAre("a", "a much longer text than before", "ccc"));
}

TEST_F(TextListTest, SetShorterTextKeepsTheOtherEntries) {
    list.set(1, "");
    list.set(2, "c");
    EXPECT_THAT(list.to_vector(), ElementsAre("a", "", "c"));
    // Growing an entry again after shrinking it must not cut into the entry after it.
    list.set(1, "bbbbbb");
    EXPECT_THAT(list.to_vector(), ElementsAre("a", "bbbbbb", "c"));
}

TEST_F(TextListTest, SetFromAViewOfTheSameList) {
    // The view points into the buffer that the write may grow and move.
    for (int round = 0; round < 8; ++round) {
        // Each round copies entry 2 into entry 0, then doubles entry 2 from entry 0. Starting from
        // "ccc", after eight rounds entry 2 holds 3 x 2^8 = 768 bytes and entry 0 holds the 384 of
        // the round before.
        list.set(0, std::string_view(list[2]));
        // Builds a separate string before set runs, unlike the view passed on the line above.
        list.set(2, std::string(list[0]) + std::string(list[0]));
    }
    EXPECT_EQ(list[0], std::string(384, 'c'));
    EXPECT_EQ(list[2], std::string(768, 'c'));
    EXPECT_EQ(list[1], "bb");
}

TEST_F(TextListTest, InsertAndErase) {
    list.insert(0, "first");
    list.insert(4, "last");  // at size(): appends
    list.insert(2, "\xCD\xBC");
    EXPECT_THAT(list.to_vector(), ElementsAre("first", "a", "\xCD\xBC", "bb", "ccc", "last"));
    // Erasing 0, then 4 (the last of five), then 1 removes the three inserted entries in turn.
    list.erase(0);
    list.erase(4);
    list.erase(1);
    EXPECT_THAT(list.to_vector(), ElementsAre("a", "bb", "ccc"));
}

TEST_F(TextListTest, ClearEmptiesAndAllowsReuse) {
    list.clear();
    EXPECT_THAT(list.to_vector(), IsEmpty());
    list.push_back("x");
    // Equality with a list built by from shows that clear left no stale entries behind.
    EXPECT_EQ(list, TextList::from({"x"}));
}

}  // namespace
}  // namespace kestrova
