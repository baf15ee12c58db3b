/*
 * Exercises the zone tick marks kept beside one category's cells. The fixture builds twelve cells
 * and a mark set covering them. ToggleZoneMark flips the mark of the cell whose full text it is
 * given. TakeZoneMarks turns the ticks into the selection list in cell order, and
 * MarkZoneSelection rebuilds the ticks from a selection. Ticked and Selection render this state as
 * strings: one character per cell, and comma-terminated stems.
 */
#include <gtest/gtest.h>

#include "core/Marks.h"
#include "zone/ZoneEditing.h"

namespace kestrova {
namespace {

// One category of twelve cells: captions at 0 and 6, pictures P1..P5 and P7..P11.
class ZoneEditingTest : public ::testing::Test {
  protected:
    ZoneEditingTest() {
        catalogue.SetCategories(TextList::from({"a|a|.jpg"}));
        TextList cells;
        for (int i = 0; i < 12; ++i) {
            const std::string n = std::to_string(i);
            // i % 6 == 0 makes cells 0 and 6 captions. Every other cell gets "Pn|t|2020", whose
            // first field is the stem that a selection holds.
            cells.push_back(i % 6 == 0 ? n + "\tcaption" : n + "\tP" + n + "|t|2020");
        }
        catalogue.CellList[0] = std::move(cells);
        // The marks are sized for all 12 cells before any toggle runs.
        CoverCellsWithMarks(catalogue.ZoneMarks[0], 12);
    }
    std::string Ticked() const {
        std::string out;
        for (std::size_t i = 0; i < 12; ++i) {
            out += IsMarked(catalogue.ZoneMarks[0], i) ? 'x' : '.';
        }
        return out;
    }
    std::string Selection() const {
        std::string out;
        for (std::size_t i = 0; i < catalogue.ZoneList[0].size(); ++i) {
            out += std::string(catalogue.ZoneList[0][i]) + ",";
        }
        return out;
    }
    bool Toggle(int cell) {
        // The cell is passed by its full text, the way the toggle identifies it.
        const std::string text(catalogue.CellList[0]->at(static_cast<std::size_t>(cell)));
        return ToggleZoneMark(catalogue, text);
    }
    Catalogue catalogue;
};

TEST_F(ZoneEditingTest, TicksAreSubmittedInCellOrder) {
    // The cells are ticked in the order 9, 2, 5, but taken in cell order as P2, P5, P9.
    for (int cell : {9, 2, 5}) {
        EXPECT_TRUE(Toggle(cell));
    }
    EXPECT_FALSE(Toggle(6)) << "a caption cell";
    // An empty text names no cell, so nothing is toggled.
    EXPECT_FALSE(ToggleZoneMark(catalogue, ""));
    EXPECT_EQ(Ticked(), "..x..x...x..");
    TakeZoneMarks(catalogue);
    EXPECT_EQ(Selection(), "P2,P5,P9,");
    EXPECT_TRUE(Toggle(5));
    EXPECT_EQ(Ticked(), "..x......x..") << "a second press unticks";
}

TEST_F(ZoneEditingTest, ModifyRebuildsTheTicksFromTheSelectionUpToAStemThatNamesNoCell) {
    struct Case {
        std::vector<std::string_view> selection;
        const char* ticked;
    } cases[] = {
        {{"P11", "P1", "P1"}, ".x.........x"},
        {{"P3", "gone", "P4"}, "...x........"},
        {{}, "............"},
    };
    for (const Case& c : cases) {
        // Each case starts with every cell ticked, so any tick left over from before would show in
        // the result.
        TickAllZoneMarks(catalogue);
        catalogue.ZoneList[0] = TextList();
        for (std::string_view stem : c.selection) {
            catalogue.ZoneList[0].push_back(stem);
        }
        // A duplicate stem ticks its cell once, and the selection order does not matter. "gone"
        // names no cell, so P4 after it stays unticked. An empty selection leaves every cell
        // unticked.
        MarkZoneSelection(catalogue);
        EXPECT_EQ(Ticked(), c.ticked);
    }
    ClearZoneMarks(catalogue);
    EXPECT_EQ(Ticked(), "............");
}

}  // namespace
}  // namespace kestrova
