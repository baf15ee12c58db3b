/*
 * Tests the Catalogue's per-category arrays, the lookups of cells in the current category, the
 * mark lists and the colour names. A Catalogue starts with no categories; SetCategories, allowed
 * once, sizes every per-category array to the name count. After that, CheckCategory guards each
 * index, and CellStemAt and FindCellByStem read the CellList of CurrentCategory. MarkAt, SetMark
 * and CoverCellsWithMarks keep a mark list in step with a category's cells. Lookup failures
 * surface as a ReadError whose message names the index that was out of range.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>

#include "core/Catalogue.h"
#include "core/CatalogueConstants.h"
#include "core/Marks.h"
#include "platform/ReadError.h"
#include "platform/TextList.h"
#include "tests/support/ReadErrorOf.h"

namespace kestrova {
namespace {

using ::testing::Each;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Optional;
using ::testing::SizeIs;

using testing::ReadErrorOf;

// Every per-category array of the catalogue has `count` entries.
void ExpectEveryArraySized(const Catalogue& c, std::size_t count) {
    // Each array is checked separately, so a failure names the one that fell out of step with the
    // category count.
    EXPECT_THAT(c.CategoryDir, SizeIs(count));
    EXPECT_THAT(c.CategoryExt, SizeIs(count));
    EXPECT_THAT(c.CellList, SizeIs(count));
    EXPECT_THAT(c.RecentList, SizeIs(count));
    EXPECT_THAT(c.ChangeList, SizeIs(count));
    EXPECT_THAT(c.DownloadMarks, SizeIs(count));
    EXPECT_THAT(c.ZoneMarks, SizeIs(count));
    EXPECT_THAT(c.FeedSerial, SizeIs(count));
    EXPECT_THAT(c.FeedTime, SizeIs(count));
    EXPECT_THAT(c.ZoneList, SizeIs(count));
}

// ---- Categories --------------------------------------------------------------------------

TEST(CatalogueCategories, EmptyBeforeTheConfigurationIsRead) {
    const Catalogue c;
    EXPECT_FALSE(c.CategoryNames.has_value());
    EXPECT_EQ(c.CategoryCount(), 0u);
    ExpectEveryArraySized(c, 0);
    EXPECT_EQ(c.FeedStamp, "");
    EXPECT_EQ(c.CurrentCategory, 0);
    // With no categories even index 0 is out of range, and the error reads like a list index
    // error.
    EXPECT_EQ(ReadErrorOf([&] { c.CheckCategory(0); }), "List index out of bounds (0)");
    // FindCellByStem checks CurrentCategory (0) before it searches, so on an unread catalogue it
    // throws, where an absent cell list only gives nullopt.
    EXPECT_EQ(ReadErrorOf([&] { (void)c.FindCellByStem("A"); }), "List index out of bounds (0)");
}

TEST(CatalogueCategories, SetCategoriesSizesEveryArrayWithItsStartValue) {
    Catalogue c;
    // The first name is non-ASCII bytes; they come back byte for byte from CategoryNames.
    c.SetCategories(TextList::from({"\xC8\xCB\xCE\xEF", "B", "C"}));
    ASSERT_TRUE(c.CategoryNames.has_value());
    EXPECT_THAT(c.CategoryNames->to_vector(), ElementsAre("\xC8\xCB\xCE\xEF", "B", "C"));
    EXPECT_EQ(c.CategoryCount(), 3u);
    ExpectEveryArraySized(c, 3);
    EXPECT_THAT(c.CategoryDir, Each(""));
    EXPECT_THAT(c.CategoryExt, Each(""));
    EXPECT_THAT(c.FeedTime, Each(""));
    EXPECT_THAT(c.FeedSerial, Each(0));
    for (std::size_t i = 0; i < 3; ++i) {
        // Every list starts absent rather than empty; the mark and lookup helpers read absent as
        // unmarked and no match.
        EXPECT_FALSE(c.CellList[i] || c.RecentList[i] || c.ChangeList[i] || c.DownloadMarks[i] ||
                     c.ZoneMarks[i])
            << "category " << i;
        EXPECT_TRUE(c.ZoneList[i].empty());
    }
}

TEST(CatalogueCategories, SecondSetCategoriesThrowsAndChangesNothing) {
    Catalogue c;
    c.SetCategories(TextList::from({"A", "B"}));
    c.CellList[1] = TextList::from({"0\tX|t|-1"});
    // Four names offered after two: the throw comes before anything is resized, so the two-entry
    // arrays and category 1's stored cells survive.
    EXPECT_THROW(c.SetCategories(TextList::from({"A", "B", "C", "D"})), std::logic_error);
    EXPECT_THAT(c.CategoryNames->to_vector(), ElementsAre("A", "B"));
    ExpectEveryArraySized(c, 2);
    EXPECT_TRUE(c.CellList[1].has_value());
}

TEST(CatalogueCategories, SetCategoriesWithNoNamesStillCountsAsRead) {
    Catalogue c;
    // An empty name list still counts as read, so any later call throws too.
    c.SetCategories(TextList());
    EXPECT_EQ(c.CategoryCount(), 0u);
    EXPECT_THROW(c.SetCategories(TextList::from({"A"})), std::logic_error);
}

TEST(CatalogueCategories, CheckCategoryAcceptsOnlyExistingCategories) {
    Catalogue c;
    c.SetCategories(TextList::from({"A", "B", "C"}));
    // The accepted index comes back unsigned, ready to index the arrays.
    EXPECT_EQ(c.CheckCategory(0), 0u);
    EXPECT_EQ(c.CheckCategory(2), 2u);
    EXPECT_EQ(ReadErrorOf([&] { c.CheckCategory(3); }), "List index out of bounds (3)");
    EXPECT_EQ(ReadErrorOf([&] { c.CheckCategory(-1); }), "List index out of bounds (-1)");
    // The message prints the index as given, signed, even at INT64_MIN.
    EXPECT_EQ(ReadErrorOf([&] { c.CheckCategory(INT64_MIN); }),
              "List index out of bounds (-9223372036854775808)");
}

// ---- Cells of the current category -------------------------------------------------------

// Two categories whose cells differ, so a lookup in the wrong category shows.
class CatalogueCells : public ::testing::Test {
  protected:
    CatalogueCells() {
        c.SetCategories(TextList::from({"first", "second"}));
        // Category 0 holds a stem that category 1 lacks and puts A07 at another index, so reading
        // the wrong category changes the answer.
        c.CellList[0] = TextList::from({"0\tONLY0|t|-1", "1\tA07|in first|-1"});
        // Cell lines read "index TAB stem|title|time"; a caption cell has no bars, and one line
        // has no tab at all.
        c.CellList[1] = TextList::from({
            "0\tA07|title|-1",
            "1\t\xB5\xDA\xD2\xBB\xD5\xC2",  // caption cell
            "no tab here",
            "3\tA07|again|2026-12-15 18:30",
        });
        c.CurrentCategory = 1;
    }
    Catalogue c;
};

TEST_F(CatalogueCells, CellStemAtReadsPictureAndCaptionCells) {
    EXPECT_EQ(c.CellStemAt(0), "A07");
    // With no bar, the whole text after the tab is the stem.
    EXPECT_EQ(c.CellStemAt(1), "\xB5\xDA\xD2\xBB\xD5\xC2");
    c.CurrentCategory = 0;
    EXPECT_EQ(c.CellStemAt(0), "ONLY0");
}

TEST_F(CatalogueCells, CellStemAtThrowsForMissingCellsAndFields) {
    EXPECT_EQ(ReadErrorOf([&] { (void)c.CellStemAt(4); }), "List index out of bounds (4)");
    // "no tab here" splits into one field, so the missing second field is reported as index 1, not
    // the cell's index 2.
    EXPECT_EQ(ReadErrorOf([&] { (void)c.CellStemAt(2); }), "List index out of bounds (1)");
    c.CellList[1].reset();
    // An absent cell list reads as empty, so cell 0 is out of bounds.
    EXPECT_EQ(ReadErrorOf([&] { (void)c.CellStemAt(0); }), "List index out of bounds (0)");
    c.CurrentCategory = 2;
    // With CurrentCategory past both categories, the category index is what the error names.
    EXPECT_EQ(ReadErrorOf([&] { (void)c.CellStemAt(0); }), "List index out of bounds (2)");
}

TEST_F(CatalogueCells, FindCellByStemSearchesOnlyTheCurrentCategory) {
    // A07 sits at 0 and at 3; the first match wins.
    EXPECT_THAT(c.FindCellByStem("A07"), Optional(0u));
    EXPECT_EQ(c.FindCellByStem("ONLY0"), std::nullopt);
    // A line without a tab has no stem, so even its full text never matches.
    EXPECT_EQ(c.FindCellByStem("no tab here"), std::nullopt);
    EXPECT_THAT(c.FindCellByStem("\xB5\xDA\xD2\xBB\xD5\xC2"), Optional(1u));
    c.CurrentCategory = 0;
    EXPECT_THAT(c.FindCellByStem("A07"), Optional(1u));
}

TEST_F(CatalogueCells, FindCellByStemInAbsentListFindsNothing) {
    c.CellList[1].reset();
    // Unlike CellStemAt, an absent list gives nullopt without throwing, even for an empty stem.
    EXPECT_EQ(c.FindCellByStem("A07"), std::nullopt);
    EXPECT_EQ(c.FindCellByStem(""), std::nullopt);
}

// ---- Marks -------------------------------------------------------------------------------

TEST(Marks, AbsentListReadsUnmarkedAndIgnoresWrites) {
    std::optional<TextList> marks;
    EXPECT_EQ(MarkAt(marks, 0), "");
    SetMark(marks, 0, kMarkTick);
    EXPECT_FALSE(marks.has_value());
}

TEST(Marks, FirstLoadCreatesOneEmptyMarkPerRecord) {
    std::optional<TextList> marks;
    // The first cover creates the list with one empty mark per cell.
    CoverCellsWithMarks(marks, 3);
    ASSERT_TRUE(marks.has_value());
    EXPECT_THAT(marks->to_vector(), ElementsAre("", "", ""));
    EXPECT_EQ(kMarkTick, "\xA1\xCC");
}

TEST(Marks, LaterLoadsKeepTheMarksAndGrowTheListWithTheCells) {
    std::optional<TextList> marks;
    CoverCellsWithMarks(marks, 3);
    SetMark(marks, 1, kMarkTick);
    // Growing appends empty marks after the existing ones, so index 1 keeps its tick.
    CoverCellsWithMarks(marks, 5);  // a later page with more cells
    EXPECT_THAT(marks->to_vector(), ElementsAre("", kMarkTick, "", "", ""));
    SetMark(marks, 4, kMarkTick);  // a new cell takes its mark
    EXPECT_TRUE(IsMarked(marks, 4));
    // A count below the current size leaves the list as it is.
    CoverCellsWithMarks(marks, 0);  // a page with fewer cells shrinks nothing
    EXPECT_THAT(marks->to_vector(), ElementsAre("", kMarkTick, "", "", kMarkTick));
}

TEST(Marks, CellsBeyondTheListReadUnmarkedAndAreNotRemembered) {
    std::optional<TextList> marks;
    CoverCellsWithMarks(marks, 3);
    SetMark(marks, 3, kMarkTick);
    // Indexes at or past the size are dropped silently, whether 3 or 100.
    SetMark(marks, 100, kMarkTick);
    EXPECT_EQ(marks->size(), 3u);
    EXPECT_EQ(MarkAt(marks, 3), "");
    EXPECT_EQ(MarkAt(marks, 100), "");
    EXPECT_THAT(marks->to_vector(), Each(""));
}

TEST(Marks, SetAndClearWithinTheList) {
    std::optional<TextList> marks;
    CoverCellsWithMarks(marks, 4);
    SetMark(marks, 0, kMarkTick);
    SetMark(marks, 3, kMarkTick);
    EXPECT_TRUE(IsMarked(marks, 0));
    EXPECT_FALSE(IsMarked(marks, 1));
    // Writing "" clears a mark; IsMarked then reads false.
    SetMark(marks, 0, "");
    EXPECT_THAT(marks->to_vector(), ElementsAre("", "", "", kMarkTick));
    EXPECT_FALSE(IsMarked(marks, 0));
}

TEST(Marks, EmptyFirstLoadKeepsEveryCellUnmarked) {
    std::optional<TextList> marks;
    // Zero cells on a first cover still makes the list present, only empty, so a mark at 0 falls
    // past its end and is dropped.
    CoverCellsWithMarks(marks, 0);
    ASSERT_TRUE(marks.has_value());
    SetMark(marks, 0, kMarkTick);
    EXPECT_THAT(marks->to_vector(), IsEmpty());
}

// ---- Colours -----------------------------------------------------------------------------

struct ColorCase {
    std::string_view name;
    Rgb rgb;
};

// Test names and failure messages show the colour by its name rather than its bytes.
void PrintTo(const ColorCase& c, std::ostream* os) {
    *os << c.name;
}

class ColorFromNameTest : public ::testing::TestWithParam<ColorCase> {};

// Each case must resolve to exactly its Rgb triple.
TEST_P(ColorFromNameTest, KnowsTheName) {
    const auto rgb = ColorFromName(GetParam().name);
    ASSERT_TRUE(rgb.has_value()) << GetParam().name;
    EXPECT_EQ(*rgb, GetParam().rgb) << GetParam().name;
}

// Names match regardless of case (clBlue, CLRED), and NormalColor and MarkColor are themselves
// names that resolve, to blue and red.
INSTANTIATE_TEST_SUITE_P(
    Names, ColorFromNameTest,
    ::testing::Values(ColorCase{"clblue", {0, 0, 255}}, ColorCase{"clred", {255, 0, 0}},
                      ColorCase{"clblack", {0, 0, 0}}, ColorCase{"clwhite", {255, 255, 255}},
                      ColorCase{"clgreen", {0, 128, 0}}, ColorCase{"clnavy", {0, 0, 128}},
                      ColorCase{"clsilver", {192, 192, 192}}, ColorCase{"clgray", {128, 128, 128}},
                      ColorCase{"clyellow", {255, 255, 0}}, ColorCase{"clfuchsia", {255, 0, 255}},
                      ColorCase{"clpurple", {128, 0, 128}}, ColorCase{"clmaroon", {128, 0, 0}},
                      ColorCase{"clolive", {128, 128, 0}}, ColorCase{"clteal", {0, 128, 128}},
                      ColorCase{"cllime", {0, 255, 0}}, ColorCase{"claqua", {0, 255, 255}},
                      ColorCase{"clBlue", {0, 0, 255}}, ColorCase{"CLRED", {255, 0, 0}},
                      ColorCase{NormalColor, {0, 0, 255}}, ColorCase{MarkColor, {255, 0, 0}}));

TEST(ColorFromName, UnknownNamesGiveNothing) {
    // Only exact names count: no trimming of spaces, no prefix or longer spelling, no bare "cl",
    // and no "grey" spelling.
    for (std::string_view name :
         {"", "blue", "clblue ", " clblue", "clblu", "clbluee", "cl", "\xC0\xB6", "clgrey"}) {
        EXPECT_EQ(ColorFromName(name), std::nullopt) << name;
    }
}

}  // namespace
}  // namespace kestrova
