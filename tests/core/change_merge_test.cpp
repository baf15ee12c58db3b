/*
 * Tests ChangeMerge, which applies a category's change entries to its cell records, the picture
 * grid and the two row lists. Each entry names a cell. A positive one sets the upload time to the
 * category's feed time, while zero and negative ones set it to "-1". An entry without a leading
 * minus is announced: the cell gets a new row on top of topList and in the time-sorted listMain,
 * and the sound and queue actions the fixture records as events are called. The tests also pin the
 * zone filter, the cut of topList to 45 rows, where the grid shows a merged cell and how listeners
 * are told.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/CategoryViews.h"
#include "core/ChangeMerge.h"
#include "core/Marks.h"
#include "platform/ReadError.h"
#include "platform/TextRecords.h"

namespace kestrova {
namespace {

// Record i reads "i\tPi|Ti|time", so a merged cell should read Record(i, "2026") or Record(i,
// "-1").
std::string Record(int cell, const std::string& time) {
    return std::to_string(cell) + "\tP" + std::to_string(cell) + "|T" + std::to_string(cell) + "|" +
           time;
}

// Category 0 with `cells` cells P0.. (cell 3 a caption), its time "2020", the feed's time
// "2026", the picture grid showing the whole category and both lists filled from `recent`.
class ChangeMergeTest : public ::testing::Test {
  protected:
    void Load(int cells, const std::string& recent) {
        // Two categories are named but only category 0 gets cells. The grid starts out holding the
        // whole category, and both lists are filled from the recent entries.
        catalogue.SetCategories(TextList::from({"a|d|.jpg", "b|e|.jpg"}));
        TextList list;
        for (int i = 0; i < cells; ++i) {
            list.push_back(i == 3 ? std::string("3\tcaption") : Record(i, "2020"));
        }
        catalogue.CellList[0] = std::move(list);
        catalogue.RecentList[0] = SplitText(recent, ",");
        CoverCellsWithMarks(catalogue.DownloadMarks[0], static_cast<std::size_t>(cells));
        // The feed time is the upload time a merged arrival gets.
        catalogue.FeedTime[0] = "2026";
        grid.Fill(*catalogue.CellList[0]);
        FillRecentLists(catalogue, false, {topList, listMain, 1});
    }

    void Merge(const std::string& changes) {
        ArrivalActions actions;
        actions.playSound = [this] { events.push_back("sound"); };
        // The queue action ticks the cell's mark as it records the event, so rows made after it
        // can show the tick.
        actions.queue = [this](std::string_view stem, std::string_view title, std::size_t cell) {
            events.push_back("queue " + std::string(stem) + " " + std::string(title));
            SetMark(catalogue.DownloadMarks[0], cell, kMarkTick);
        };
        ChangeMerge merge(catalogue, {grid, shownPage, topList, listMain, 1}, choices,
                          std::move(actions));
        merge.MergeChanges(0, SplitText(changes, ","));
    }

    std::string Cell(int i) const { return std::string((*catalogue.CellList[0])[i]); }
    static int RowsFor(const RowList& list, const std::string& number) {
        int n = 0;
        for (const ListRow& row : list.rows()) {
            n += row.number == number;
        }
        return n;
    }
    int Sounds() const {
        int n = 0;
        for (const std::string& e : events) {
            n += e == "sound";
        }
        return n;
    }

    Catalogue catalogue;
    CellGrid grid;
    int shownPage = 0;
    RowList topList;
    RowList listMain;
    // With these defaults an arrival sounds and is not queued. Tests set zoneMode, autoQueue and
    // playSound by name.
    ArrivalChoices choices{false, true, false};
    std::vector<std::string> events;
};

TEST_F(ChangeMergeTest, RemovalAndArrival) {
    // Recent 5,2,17 gives three rows. -5 drops the rows of 5, and 17 swaps its old row for a new
    // one on top, leaving two rows.
    Load(20, "5,2,17");
    Merge("-5,17");
    // The removal keeps the record, but its upload time becomes "-1".
    EXPECT_EQ(Cell(5), Record(5, "-1"));
    EXPECT_EQ(Cell(17), Record(17, "2026"));
    EXPECT_EQ(grid.Cell(1, 1), Record(5, "-1")) << "cell 5 at column 1, row 1";
    EXPECT_EQ(grid.Cell(1, 4), Record(17, "2026"));
    EXPECT_EQ(Sounds(), 1) << "only the arrival sounds";
    for (const RowList* list : {&topList, &listMain}) {
        EXPECT_EQ(RowsFor(*list, "5"), 0);
        EXPECT_EQ(RowsFor(*list, "17"), 1);
        EXPECT_EQ(RowsFor(*list, "2"), 1);
    }
    ASSERT_EQ(topList.size(), 2u);
    EXPECT_EQ(topList[0].caption, "P17  T17");
    EXPECT_EQ(topList[0].time, "2026");
    // Nothing is queued, so the arrival's row carries no tick.
    EXPECT_EQ(topList[0].mark, "");
    EXPECT_EQ(listMain[0].number, "17") << "the newer time sorts first, descending";
}

TEST_F(ChangeMergeTest, EntryKindsAndRows) {
    // Zero gets "-1" as its time, yet only "-0" loses its rows and sound. "05" and "+5" rewrite
    // cell 5 but leave its old row, so each list holds two rows numbered 5.
    struct Case {
        const char* name;
        std::string changes;
        int cell;
        std::string time;
        int sounds;
        int rowsOfCell;  // in each list afterwards (the recent list names cells 0, 5 and 2)
    } cases[] = {
        {"the same entry twice: two sounds, one row", "5,5", 5, "2026", 2, 1},
        {"a plain zero: no picture, still announced", "0,", 0, "-1", 1, 1},
        {"minus zero: no picture, rows gone", "-0,", 0, "-1", 0, 0},
        {"blank entries are passed over", " ,5,\t, ", 5, "2026", 1, 1},
        {"leading zeros: the old row stays", "05,", 5, "2026", 1, 2},
        {"a plus sign: the old row stays", "+5,", 5, "2026", 1, 2},
        {"a removal of a cell with no rows", "-9,", 9, "-1", 0, 0},
    };
    for (const Case& c : cases) {
        // Each case starts from a fresh catalogue and event list, and Load refills the grid and
        // both lists.
        catalogue = Catalogue();
        events.clear();
        Load(20, "0,5,2");
        Merge(c.changes);
        EXPECT_EQ(Cell(c.cell), Record(c.cell, c.time)) << c.name;
        EXPECT_EQ(Sounds(), c.sounds) << c.name;
        const std::string number = std::to_string(c.cell);
        EXPECT_EQ(RowsFor(topList, number), c.rowsOfCell) << c.name;
        EXPECT_EQ(RowsFor(listMain, number), c.rowsOfCell) << c.name;
        if (c.sounds > 0) {
            EXPECT_EQ(topList[0].number, number) << c.name << ": the arrival is on top";
            EXPECT_EQ(topList[0].time, c.time) << c.name;
        }
        EXPECT_EQ(RowsFor(topList, "2"), 1) << c.name << ": other rows stay";
    }
}

TEST_F(ChangeMergeTest, BadEntriesStopTheMergeWithEarlierEntriesApplied) {
    struct Case {
        const char* name;
        std::string changes;
    } cases[] = {
        {"blank inside the number", "5, 7"},
        {"not a number", "5,7a"},
        {"too large for an integer", "5,99999999999"},
        {"past the end", "5,20"},
        {"largest integer", "5,2147483647"},
        {"smallest integer", "5,-2147483648"},
        {"a caption cell", "5,3"},
        {"a sign alone", "5,-"},
    };
    for (const Case& c : cases) {
        catalogue = Catalogue();
        events.clear();
        Load(20, "0,5,2");
        EXPECT_THROW(Merge(c.changes), ReadError) << c.name;
        // Entry 5 is applied before the bad entry throws, and nothing is appended: the list keeps
        // 20 records and the grid keeps 5 rows of four.
        EXPECT_EQ(Cell(5), Record(5, "2026")) << c.name << ": the entry before is applied";
        EXPECT_EQ(Cell(3), "3\tcaption") << c.name;
        EXPECT_EQ(listMain[0].number, "5") << c.name << ": its new row is in the software list";
        EXPECT_EQ(listMain[0].time, "2026") << c.name;
        EXPECT_EQ(RowsFor(listMain, "5"), 1) << c.name;
        EXPECT_EQ(catalogue.CellList[0]->size(), 20u) << c.name;
        EXPECT_EQ(grid.RowCount(), 5) << c.name;
    }
}

TEST_F(ChangeMergeTest, AnArrivalCutsTheLatestUploadsBackTo45Rows) {
    // A fill may leave 46 rows in topList, but an arrival cuts it to 45 even when it adds no row.
    // listMain is not cut.
    struct Case {
        const char* name;
        int filled;     // rows a fill left in the latest-uploads list
        bool zoneMode;  // the arriving cell 99 is not chosen in the zone
        bool newRow;    // whether the arrival gets a row on top
    } cases[] = {
        {"a full list", 45, false, true},
        {"a fill that left 46 rows", 46, false, true},
        {"zone mode, not chosen, after a fill of 46", 46, true, false},
    };
    for (const Case& c : cases) {
        catalogue = Catalogue();
        topList.Clear();
        listMain.Clear();
        std::string recent;
        // Entries 10 up to 10 + filled - 1 are all picture cells of the 100, so the fill makes one
        // row each.
        for (int i = 10; i < 10 + c.filled; ++i) {
            recent += (recent.empty() ? "" : ",") + std::to_string(i);
        }
        Load(100, recent);
        choices.zoneMode = c.zoneMode;
        ASSERT_EQ(topList.size(), static_cast<std::size_t>(c.filled)) << c.name;
        // The bottom row, the oldest entry, is the one the cut must drop.
        const std::string formerLast(topList[topList.size() - 1].number);
        Merge("99,");
        EXPECT_EQ(topList.size(), 45u) << c.name;
        EXPECT_EQ(topList[0].number == "99", c.newRow) << c.name;
        EXPECT_EQ(RowsFor(topList, formerLast), 0) << c.name << ": the last row is gone";
        EXPECT_EQ(listMain.size(), static_cast<std::size_t>(c.filled) + (c.newRow ? 1 : 0))
            << c.name << ": no cut there";
    }
}

// Counts what a view of a list is told.
class NoticeCounter : public RowList::Listener {
  public:
    // Resets and row notices are counted apart, so a test can tell a whole-list reset from
    // row-by-row updates.
    void BeforeReset() override { ++resets; }
    void AfterReset() override {}
    void BeforeInsert(std::size_t) override { ++rowNotices; }
    void AfterInsert() override {}
    void BeforeRemove(std::size_t) override { ++rowNotices; }
    void AfterRemove() override {}
    void RowChanged(std::size_t) override { ++rowNotices; }
    int resets = 0;
    int rowNotices = 0;
};

TEST_F(ChangeMergeTest, ALongChangeListIsShownOnceAShortOneRowByRow) {
    struct Case {
        const char* name;
        int entries;
        // 3000 entries are shown with one reset of each list and no row notices. One entry is told
        // row by row with no reset.
        int resets;     // of each list
        bool rowByRow;  // each removal and insertion told on its own
    } cases[] = {
        {"one arrival", 1, 0, true},
        {"thousands of arrivals", 3000, 1, false},
    };
    for (const Case& c : cases) {
        catalogue = Catalogue();
        std::string recent;
        // 1000 recent entries over cells 10 to 99 give each cell about eleven rows in listMain.
        for (int i = 0; i < 1000; ++i) {
            recent += (i ? "," : "") + std::to_string(10 + i % 90);
        }
        Load(100, recent);
        NoticeCounter top, main;
        topList.SetListener(&top);
        listMain.SetListener(&main);
        std::string changes;
        for (int i = 0; i < c.entries; ++i) {
            // Entries cycle through the same cells, so each arrival names a cell that already has
            // rows.
            changes += std::to_string(10 + i % 90) + ",";
        }
        Merge(changes);
        for (const NoticeCounter* counter : {&top, &main}) {
            EXPECT_EQ(counter->resets, c.resets) << c.name;
            EXPECT_EQ(counter->rowNotices > 0, c.rowByRow) << c.name;
        }
        EXPECT_EQ(listMain.size(), 1000u) << c.name << ": each arrival replaced a row of its cell";
        EXPECT_EQ(topList.size(), 45u) << c.name;
        // The counters live only in this loop body, so the lists drop them before they go out of
        // scope.
        topList.SetListener(nullptr);
        listMain.SetListener(nullptr);
    }
}

TEST_F(ChangeMergeTest, ZoneModeAnnouncesOnlyChosenPictures) {
    Load(20, "5,17,2");
    // Only P1 and P17 are chosen, so cell 5 is not.
    catalogue.ZoneList[0] = TextList::from({"P1", "P17"});
    choices.zoneMode = true;
    choices.autoQueue = true;
    Merge("5,17");
    EXPECT_EQ(Cell(5), Record(5, "2026")) << "the record is rewritten all the same";
    EXPECT_EQ(RowsFor(topList, "5"), 0) << "old rows gone, no new ones";
    EXPECT_EQ(RowsFor(listMain, "5"), 0);
    EXPECT_EQ(RowsFor(topList, "17"), 1);
    // Cell 5 is neither sounded nor queued, so only cell 17's events appear, sound first.
    EXPECT_EQ(events, (std::vector<std::string>{"sound", "queue P17 T17"}));
    EXPECT_FALSE(IsMarked(catalogue.DownloadMarks[0], 5));
}

TEST_F(ChangeMergeTest, AutoQueueMarksBeforeTheRowsAreMade) {
    Load(20, "2");
    choices.autoQueue = true;
    // Queueing ticks the mark before the rows are built, so the new row of 17 shows the tick in
    // both lists and no other row does.
    choices.playSound = false;
    Merge("17,");
    EXPECT_EQ(events, (std::vector<std::string>{"queue P17 T17"})) << "no sound when unticked";
    EXPECT_EQ(topList[0].mark, std::string(kMarkTick));
    ASSERT_EQ(RowsFor(listMain, "17"), 1);
    for (const ListRow& row : listMain.rows()) {
        EXPECT_EQ(row.mark, row.number == "17" ? std::string(kMarkTick) : "");
    }
}

TEST_F(ChangeMergeTest, TheGridShowsAMergedCellOnlyWhereItIs) {
    // Pages hold 240 cells, with page p starting at cell (p - 1) * 240. Page 0 is the whole
    // category, and a page number with an explicit shown list stands for search results.
    struct Case {
        const char* name;
        int shownPage;
        std::vector<int> shown;  // the cells the grid holds, in order
        int changed;
        int at;  // where the grid shows it, -1 not at all
    } cases[] = {
        {"whole category", 0, {}, 250, 250},
        {"whole category, grid shorter than the cell", 0, {0, 1, 2, 4, 5, 6}, 17, -1},
        {"page 2 shows the cell", 2, {}, 250, 10},
        {"page 2 does not show the cell", 2, {}, 5, -1},
        {"search results show it", 99, {17, 250, 5}, 250, 1},
        {"search results do not show it", 99, {17, 5}, 250, -1},
        {"page 99 of a large category", 99, {}, 99 * 240 - 1, 239},
    };
    for (const Case& c : cases) {
        catalogue = Catalogue();
        // 99 pages of 240 cells, so page 99 ends with cell 23759.
        Load(99 * 240, "2");
        shownPage = c.shownPage;
        TextList shown;
        // With an explicit list, or page 0, the grid gets exactly those cells; otherwise it gets
        // the page's 240 cells.
        if (!c.shown.empty() || c.shownPage == 0) {
            for (int cell : c.shown) {
                shown.push_back((*catalogue.CellList[0])[static_cast<std::size_t>(cell)]);
            }
        } else {
            const int first = (c.shownPage - 1) * 240;
            for (int i = first; i < first + 240; ++i) {
                shown.push_back((*catalogue.CellList[0])[static_cast<std::size_t>(i)]);
            }
        }
        // The whole-category case with no list keeps the grid Load filled with every cell.
        if (!(c.shownPage == 0 && c.shown.empty())) {
            grid.Fill(shown);
        }
        // Every grid cell except the one at c.at must come back as it was before the merge.
        const CellGrid before = grid;
        Merge(std::to_string(c.changed) + ",");
        const std::string merged = Record(c.changed, "2026");
        for (int i = 0; i < grid.RowCount() * 4; ++i) {
            const std::string expected =
                i == c.at ? merged : std::string(before.Cell(i % 4, i / 4));
            EXPECT_EQ(grid.Cell(i % 4, i / 4), expected) << c.name << " at " << i;
        }
        // The merge rewrites a text in place and must not add or drop grid rows or texts.
        EXPECT_EQ(grid.RowCount(), before.RowCount()) << c.name;
        EXPECT_EQ(grid.TextCount(), before.TextCount()) << c.name;
    }
}

}  // namespace
}  // namespace kestrova
