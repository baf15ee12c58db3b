/*
 * Tests the category views. FillGrid lays cell records into a four-column CellGrid.
 * FillRecentLists turns a category's recent entries into TopList and ListMain, and RowList keeps
 * its rows in descending case-folded order. The fixture builds a one-category Catalogue from
 * generated records and a comma-separated recent list. Each test then checks captions, numbers,
 * marks and times, or the ReadError a bad entry raises. The edit tests hold ApplyInOnePass to
 * exactly what ApplyOneByOne leaves for the same RowEdits, over chosen cases and seeded random
 * runs.
 */
#include <gtest/gtest.h>

#include <functional>
#include <random>

#include "core/CatalogueConstants.h"
#include "core/CategoryViews.h"
#include "core/Marks.h"
#include "platform/GbkCodec.h"
#include "platform/ReadError.h"
#include "platform/TextRecords.h"

namespace kestrova {
namespace {

// Makes n picture records "i\tSi|t|1", so record i has stem Si and each text differs from the
// others by its number.
TextList Texts(int n) {
    TextList texts;
    for (int i = 0; i < n; ++i) {
        texts.push_back(std::to_string(i) + "\tS" + std::to_string(i) + "|t|1");
    }
    return texts;
}

TEST(FillGridTest, PutsTextsFourToARowWithAtLeastOneRow) {
    // Rows are the text count divided by four, rounded up, with a floor of one: 5 texts give 2
    // rows, 241 give 61, and 0 texts still give one empty row.
    struct Case {
        int texts;
        int rows;
    } cases[] = {{0, 1}, {1, 1}, {4, 1}, {5, 2}, {8, 2}, {241, 61}};
    for (const Case& c : cases) {
        CellGrid grid;
        grid.Fill(Texts(50));  // a fill replaces whatever the grid showed before
        FillGrid(grid, Texts(c.texts));
        EXPECT_EQ(grid.RowCount(), c.rows) << c.texts;
        // Cell i sits at column i % 4, row i / 4. Cells past the last text must read empty, which
        // also shows the 50 earlier texts left nothing behind.
        for (int i = 0; i < c.rows * 4; ++i) {
            const std::string expected = i < c.texts ? std::string(Texts(c.texts)[i]) : "";
            EXPECT_EQ(grid.Cell(i % 4, i / 4), expected) << c.texts << " cell " << i;
        }
    }
}

TEST(FillGridTest, RewritingACellKeepsTheOthers) {
    CellGrid grid;
    FillGrid(grid, Texts(5));
    // Column 2 of row 1 is cell 6, past the five texts, so the write lands in a blank cell. Cell
    // 4, at column 0 of row 1, must keep its text and cell 5 must stay blank.
    grid.SetCell(2, 1, "new");
    EXPECT_EQ(grid.Cell(2, 1), "new");
    EXPECT_EQ(grid.Cell(0, 1), "4\tS4|t|1");
    EXPECT_EQ(grid.Cell(1, 1), "");
    grid.SetCell(0, 9, "outside");  // beyond the rows: ignored
    // The ignored write must not grow the grid either.
    EXPECT_EQ(grid.RowCount(), 2);
}

// A category of cells S0..Sn-1, with cell 3 a caption, and a recent list.
class RecentListsTest : public ::testing::Test {
  protected:
    // Cell i other than 3 reads "i\tSi|Ti|timei", so captions, titles and times all sort the way i
    // does. The marks are given the cell count so any cell can be ticked.
    void Load(int cells, const std::string& recent) {
        catalogue.SetCategories(TextList::from({"a|d|.jpg"}));
        TextList list;
        for (int i = 0; i < cells; ++i) {
            list.push_back(i == 3 ? "3\tcaption"
                                  : std::to_string(i) + "\tS" + std::to_string(i) + "|T" +
                                        std::to_string(i) + "|time" + std::to_string(i));
        }
        catalogue.CellList[0] = std::move(list);
        catalogue.RecentList[0] = SplitText(recent, ",");
        CoverCellsWithMarks(catalogue.DownloadMarks[0], static_cast<std::size_t>(cells));
    }
    // Fills both lists of category 0. With zone set, only pictures whose stem is in the zone list
    // are shown.
    void Fill(bool zone = false) { FillRecentLists(catalogue, zone, {top, main, 1}); }
    std::vector<std::string> Captions(const RowList& list) {
        std::vector<std::string> out;
        for (const ListRow& row : list.rows()) {
            out.push_back(row.caption);
        }
        return out;
    }

    Catalogue catalogue;
    RowList top;
    RowList main;
};

TEST_F(RecentListsTest, EveryEntryGivesAPairOfRowsNewestOnTop) {
    // The empty entry is passed over and "-2" still names cell 2. Entries go on top in turn, so
    // the last one, 5, heads TopList. ListMain orders by the time field, where time5 > time2 >
    // time1.
    Load(10, "1,-2,,5");
    SetMark(catalogue.DownloadMarks[0], 2, kMarkTick);
    Fill();
    EXPECT_EQ(Captions(top), (std::vector<std::string>{"S5  T5", "S2  T2", "S1  T1"}));
    EXPECT_EQ(top[1].number, "-2") << "TopList keeps the entry unchanged";
    EXPECT_EQ(top[1].mark, kMarkTick);
    EXPECT_EQ(top[1].time, "time2");
    ASSERT_EQ(main.size(), 3u);
    EXPECT_EQ(main[0].caption, "S5  T5") << "ListMain is ordered by time, descending";
    EXPECT_EQ(main[1].number, "2") << "ListMain carries the CellNumber";
    EXPECT_EQ(main[1].mark, kMarkTick);
}

TEST_F(RecentListsTest, TopListStopsAtFortySixRowsListMainTakesAll) {
    std::string recent;
    for (int i = 0; i < 50; ++i) {
        // Entry 3 is 60, so one entry names a far cell. Of the 50 entries, only the first 46 reach
        // TopList, which is why entry 45 ends on top.
        recent += (i ? "," : "") + std::to_string(i == 3 ? 60 : i);
    }
    Load(100, recent);
    Fill();
    EXPECT_EQ(top.size(), 46u);
    EXPECT_EQ(top[0].caption, "S45  T45") << "the 46th entry ends on top";
    EXPECT_EQ(main.size(), 50u);
}

TEST_F(RecentListsTest, EmptyEntriesAndUnloadedCategoriesGiveEmptyLists) {
    Load(5, "");
    Fill();
    EXPECT_EQ(top.size(), 0u);
    EXPECT_EQ(main.size(), 0u);

    // A Catalogue given categories but no cell list is unloaded. Filling it must throw nothing and
    // still clear the row left in top.
    Catalogue unloaded;
    unloaded.SetCategories(TextList::from({"a|d|.jpg"}));
    top.InsertTop({"old", "", "", ""});
    EXPECT_NO_THROW(FillRecentLists(unloaded, false, {top, main, 1}));
    EXPECT_EQ(top.size(), 0u);
}

TEST_F(RecentListsTest, BadEntriesEndTheFillKeepingTheRowsMadeSoFar) {
    // Entries are read in turn, and the failing one throws while earlier rows stay. In "1,2,99"
    // two rows exist before 99 passes the ten cells. In "1,3" caption cell 3 fails when its title,
    // field 1, is read.
    struct Case {
        const char* recent;
        std::size_t rowsKept;
        const char* error;
    } cases[] = {
        {"1,x,2", 1, "'x' is not a valid integer value"},
        {"1,2,99", 2, "List index out of bounds (99)"},
        {"1,3", 1, "List index out of bounds (1)"},  // a caption cell has no title field
    };
    for (const Case& c : cases) {
        // Only the catalogue is renewed. top and main carry over and rely on each fill replacing
        // their rows.
        catalogue = Catalogue();
        Load(10, c.recent);
        try {
            Fill();
            ADD_FAILURE() << c.recent << " did not fail";
        } catch (const ReadError& e) {
            EXPECT_EQ(std::string(e.what()), c.error) << c.recent;
        }
        EXPECT_EQ(top.size(), c.rowsKept) << c.recent;
        EXPECT_EQ(main.size(), c.rowsKept) << c.recent;
    }
}

TEST_F(RecentListsTest, ZoneModeShowsOnlyChosenPicturesOnceEach) {
    // In zone mode only entries whose stem is chosen give rows, and a repeated cell gives one row.
    // 1 is left out because S1 is not chosen, 4 shows once, and 7, placed last, is on top.
    Load(10, ",4,1,4,7");
    catalogue.ZoneList[0] = TextList::from({"S4", "S9", "S7"});
    Fill(true);
    EXPECT_EQ(Captions(top), (std::vector<std::string>{"S7  T7", "S4  T4"}));
    EXPECT_EQ(top[0].number, "7") << "in zone mode TopList carries the CellNumber";
    EXPECT_EQ(main.size(), 2u);

    catalogue.RecentList[0] = SplitText("-4", ",");
    EXPECT_THROW(Fill(true), ReadError) << "a matching entry with a leading minus names no cell";
}

TEST(RowListTest, SortedInsertsKeepDescendingFoldedOrderNewestFirstAmongEquals) {
    RowList list;
    // Each caption is sorted into place as it arrives, descending with case folded. Of two equal
    // keys the later insert comes first, so B precedes b and a precedes A.
    for (const char* caption : {"b", "A", "c", "a", "B"}) {
        list.InsertSorted({caption, "", "", ""}, 0);
    }
    std::vector<std::string> order;
    for (const ListRow& row : list.rows()) {
        order.push_back(row.caption);
    }
    EXPECT_EQ(order, (std::vector<std::string>{"c", "B", "b", "a", "A"}));

    // One sort of the same rows, newest last, places them exactly as the inserts did.
    RowList sortedOnce;
    std::vector<ListRow> rows;
    for (const char* caption : {"b", "A", "c", "a", "B"}) {
        rows.push_back({caption, "", "", ""});
    }
    // AssignSorted gets the rows in insertion order and must break ties the same way, newest first
    // among equal keys.
    sortedOnce.AssignSorted(std::move(rows), 0);
    std::vector<std::string> onceOrder;
    for (const ListRow& row : sortedOnce.rows()) {
        onceOrder.push_back(row.caption);
    }
    EXPECT_EQ(onceOrder, order);
    EXPECT_LT(CompareFolded("ab", "abc"), 0) << "a prefix is the smaller key";
    // A row whose mark is kMarkTick takes MarkColor, and an empty mark takes NormalColor.
    EXPECT_EQ(RowColourName({"A1  t", "1", std::string(kMarkTick), "1"}), MarkColor);
    EXPECT_EQ(RowColourName({"A1  t", "1", "", "1"}), NormalColor);
    EXPECT_GT(CompareFolded("\xB0\xA1", "z"), 0) << "other bytes compare by value";
}

// The rows of a list as texts, to compare lists.
std::vector<std::string> Shown(const RowList& list) {
    std::vector<std::string> out;
    for (const ListRow& row : list.rows()) {
        // All four fields go into the text, so two lists compare equal only if order, times, marks
        // and numbers all match.
        out.push_back(row.caption + "|" + row.time + "|" + row.mark + "|" + row.number);
    }
    return out;
}

// A list sorted by time, as the software list is: (number, time) pairs, newest last.
RowList SortedList(const std::vector<std::pair<std::string, std::string>>& rows, int column) {
    std::vector<ListRow> built;
    for (const auto& [number, time] : rows) {
        // The caption is "P" plus the number and the mark is empty, so rows of one number differ
        // only by time.
        built.push_back({"P" + number, time, "", number});
    }
    RowList list;
    list.AssignSorted(built, column);
    return list;
}

TEST(RowListTest, EditsInOnePassLeaveWhatEditsOneByOneLeave) {
    // Number 5 has three rows, two of them at 2020, so edits on 5 meet equal keys in each column
    // tested.
    const std::vector<std::pair<std::string, std::string>> rows = {
        {"5", "2020"}, {"2", "2022"}, {"5", "2021"}, {"7", "2020"}, {"5", "2020"}};
    auto row = [](const std::string& number, const std::string& time) {
        return ListRow{"P" + number, time, "", number};
    };
    struct Case {
        const char* name;
        std::function<void(RowEdits&)> edits;
    } cases[] = {
        {"a removal of a number no row shows", [](RowEdits& e) { e.RemoveNumber("9"); }},
        {"removals take the first rows of a number in turn",
         [](RowEdits& e) {
             e.RemoveNumber("5");
             e.RemoveNumber("5");
         }},
        {"a newer insertion is removed before older rows",
         [&](RowEdits& e) {
             e.Insert(row("5", "2026"));
             e.RemoveNumber("5");
         }},
        {"an older insertion stays behind newer rows",
         [&](RowEdits& e) {
             e.Insert(row("5", "2019"));
             e.RemoveNumber("5");
         }},
        {"an insertion stands before rows of equal key",
         [&](RowEdits& e) {
             e.Insert(row("5", "2021"));
             e.RemoveNumber("5");
             e.Insert(row("7", "2020"));
         }},
        {"the same arrival twice",
         [&](RowEdits& e) {
             for (int i = 0; i < 2; ++i) {
                 e.RemoveNumber("5");
                 e.Insert(row("5", "2026"));
             }
         }},
    };
    // Every case runs over columns 0, 1 and 3, from the same sorted start, and the one-pass list
    // must show exactly what the one-by-one list shows.
    for (int column : {0, 1, 3}) {
        for (const Case& c : cases) {
            RowEdits edits;
            c.edits(edits);
            RowList oneByOne = SortedList(rows, column);
            RowList onePass = oneByOne;
            oneByOne.ApplyOneByOne(edits, column);
            onePass.ApplyInOnePass(edits, column);
            EXPECT_EQ(Shown(onePass), Shown(oneByOne)) << c.name << ", column " << column;
        }
    }

    // And over many made-up runs of edits, marks included.
    std::mt19937 random(7);
    // The fixed seed of 7 makes every run check the same 300 rounds.
    auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    for (int round = 0; round < 300; ++round) {
        const int column = pick(4);
        std::vector<ListRow> start;
        // Up to 39 starting rows, numbers 0 to 5, times 2020 to 2023, about a third ticked.
        // Captions and numbers are drawn apart, so a caption need not match its row's number.
        for (int i = pick(40); i > 0; --i) {
            start.push_back({"P" + std::to_string(pick(6)), std::to_string(2020 + pick(4)),
                             pick(3) == 0 ? std::string(kMarkTick) : "", std::to_string(pick(6))});
        }
        RowList oneByOne;
        oneByOne.AssignSorted(start, column);
        RowList onePass = oneByOne;
        RowEdits edits;
        for (int i = pick(30); i > 0; --i) {
            if (pick(2) == 0) {
                // Removals draw 0 to 6, so some name a number no row has.
                edits.RemoveNumber(std::to_string(pick(7)));
            } else {
                const std::string n = std::to_string(pick(6));
                // Insert times run 2019 to 2024, reaching below and above every starting time.
                edits.Insert(ListRow{"P" + n, std::to_string(2019 + pick(6)),
                                     pick(3) == 0 ? std::string(kMarkTick) : "", n});
            }
        }
        oneByOne.ApplyOneByOne(edits, column);
        onePass.ApplyInOnePass(edits, column);
        // ASSERT ends the test at the first round that disagrees, and the message names that
        // round.
        ASSERT_EQ(Shown(onePass), Shown(oneByOne)) << "round " << round;
    }
}

}  // namespace
}  // namespace kestrova
