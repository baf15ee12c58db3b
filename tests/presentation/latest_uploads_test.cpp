/*
 * Tests of the latest-uploads list in the main window, built by WindowFixture from a one-category
 * configuration, a category page and a change feed. A click on a TopList row opens the download
 * dialog through a fake port, whose whileOpen hook runs code while the dialog is up. The tests
 * check the dialog request, and that the row's tick and the download-mark cell come only after the
 * dialog closes. They also check that edits made to the list during the dialog do not mislay the
 * tick, that a number naming no mark is reported afterwards, that clicks without a usable row open
 * nothing, and that column clicks sort.
 */
#include <gtest/gtest.h>

#include "core/Marks.h"
#include "tests/support/WindowFixture.h"

namespace kestrova {
namespace {

// After start-up TopList holds, top to bottom, the rows of the recent entries 5, -4, 3 and 1.
class LatestUploadsTest : public testing::WindowFixture {
  protected:
    LatestUploadsTest() {
        // One category whose folder "jz" ends the dialog's urlBase and whose ".jpg" ends the
        // request's nameText.
        Configuration("建筑|jz|.jpg");
        // Each entry is number, tab, then caption|title|time; the second line's numbers come out
        // reversed in TopList, so the last, 5, is on top.
        Document("qv/Page0.dat",
                 "0\t目录,1\tA1|夏天|2010,2\tA2|秋|2011,3\ta3|冬|2012,4\tB4|冬雪|2013,"
                 "5\tC5|春  天|2014\r\n1,3,-4,5\r\n");
        Document("qv/Changer0.dat", "s\r\n1\r\nt\r\n1\r\n");
    }

    bool RowMarked(std::size_t row) const {
        // A row counts as marked only when its mark column holds kMarkTick exactly.
        return state->LatestUploads().TopList()[row].mark == kMarkTick;
    }
    bool CellMarked(std::size_t cell) const {
        // Category 0's download marks are indexed by the entry number, so clicking entry 3 marks
        // cell 3 whichever row shows it.
        return IsMarked(state->CatalogueState().DownloadMarks[0], cell);
    }
    std::size_t MarkedRows() const {
        std::size_t n = 0;
        for (const ListRow& row : state->LatestUploads().TopList().rows()) {
            // The bool adds as 0 or 1, counting ticked rows.
            n += row.mark == kMarkTick;
        }
        return n;
    }
};

TEST_F(LatestUploadsTest, AClickOpensTheDialogThenMarksTheRowAndTheCell) {
    MainWindowState& window = StartWindow();
    ASSERT_EQ(window.LatestUploads().TopList().size(), 4u);
    window.Options().ChkChineseClick(true);
    struct Case {
        std::size_t row;
        const char* nameText;
        const char* time;
        std::size_t cell;
    } cases[] = {
        {2, "a3|冬|.jpg", "2012", 3},
        {0, "C5|春|天|.jpg", "2014", 5},  // two blanks in the title give one more "|"
    };
    for (const Case& c : cases) {
        ports.downloadDialog.shown.clear();
        bool markedWhileOpen = true;
        ports.downloadDialog.whileOpen = [&] {
            markedWhileOpen = RowMarked(c.row) || CellMarked(c.cell);
        };
        window.LatestUploads().TopListClick(c.row);  // the fake dialog closes as if cancelled
        ASSERT_EQ(ports.downloadDialog.shown.size(), 1u) << c.nameText;
        const DownloadDialogRequest& request = ports.downloadDialog.shown[0];
        EXPECT_EQ(request.urlBase, table->At(0) + "jz/");
        EXPECT_EQ(request.nameText, Utf8ToGbk(c.nameText));
        EXPECT_EQ(request.timeText, c.time);
        EXPECT_EQ(request.saveFolder, window.Session().EdtSavePath());
        EXPECT_TRUE(request.chineseName);
        EXPECT_FALSE(markedWhileOpen) << c.nameText;
        EXPECT_TRUE(RowMarked(c.row)) << c.nameText;
        EXPECT_TRUE(CellMarked(c.cell)) << c.nameText;
    }
    // Both clicks keep their ticks; a second click does not clear the first row.
    EXPECT_EQ(MarkedRows(), 2u);
    EXPECT_TRUE(ports.messages.errors.empty());
}

TEST_F(LatestUploadsTest, WhateverThePollDidMeanwhileTheShownCellIsMarked) {
    struct Case {
        const char* name;
        std::function<void(MainWindowState&)> meanwhile;
        std::optional<std::size_t> markedRow;  // where the clicked row (cell 3) stands after
    } cases[] = {
        {"nothing", [](MainWindowState&) {}, 2},
        {"a row arrived on top",
         [](MainWindowState& w) {
             w.LatestUploads().FillViews().TopList.InsertTop({"A2  x", "2011", "", "2"});
         },
         3},
        {"the row was removed",
         [](MainWindowState& w) { w.LatestUploads().FillViews().TopList.Remove(2); }, std::nullopt},
        {"the list was emptied",
         [](MainWindowState& w) { w.LatestUploads().FillViews().TopList.Clear(); }, std::nullopt},
        {"the category was reloaded", [](MainWindowState& w) { w.ReloadCategory(); }, 2},
    };
    for (const Case& c : cases) {
        // State and ports are rebuilt so one case's marks and dialog records never reach the next.
        state.reset();
        ports = testing::FakeWindowPorts();
        MainWindowState& window = StartWindow();
        ports.downloadDialog.whileOpen = [&] { c.meanwhile(window); };
        // Run returns true here; the next test shows it false when an error box was shown.
        EXPECT_TRUE(window.Guard().Run([&] { window.LatestUploads().TopListClick(2); })) << c.name;
        EXPECT_EQ(ports.downloadDialog.shown.size(), 1u) << c.name;
        EXPECT_TRUE(CellMarked(3)) << c.name;
        EXPECT_EQ(MarkedRows(), c.markedRow ? 1u : 0u) << c.name;
        if (c.markedRow) {
            EXPECT_TRUE(RowMarked(*c.markedRow)) << c.name;
            // The ticked row must still be entry 3, not whatever row now stands at that index.
            EXPECT_EQ(window.LatestUploads().TopList()[*c.markedRow].number, "3") << c.name;
        }
    }
}

TEST_F(LatestUploadsTest, ANumberThatNamesNoMarkIsReportedAfterTheDialogClosed) {
    MainWindowState& window = StartWindow();
    // Row 1 is entry -4: its dialog shows entry 4's caption, but -4 names no mark cell.
    ASSERT_EQ(window.LatestUploads().TopList()[1].number, "-4");
    // Starts at 1, so only the hook running with no error yet shown leaves it 0.
    std::size_t errorsWhileOpen = 1;
    ports.downloadDialog.whileOpen = [&] { errorsWhileOpen = ports.messages.errors.size(); };
    EXPECT_FALSE(window.Guard().Run([&] { window.LatestUploads().TopListClick(1); }));
    EXPECT_EQ(errorsWhileOpen, 0u);
    ASSERT_EQ(ports.downloadDialog.shown.size(), 1u);
    EXPECT_EQ(ports.downloadDialog.shown[0].nameText, Utf8ToGbk("B4|冬雪|.jpg"));
    EXPECT_EQ(ports.messages.errors, std::vector<std::string>{"List index out of bounds (-4)"});
    // The row is ticked before the mark fails, so the tick remains while cell 4 stays unmarked.
    EXPECT_TRUE(RowMarked(1)) << "the row's tick comes first";
    EXPECT_FALSE(CellMarked(4));
}

TEST_F(LatestUploadsTest, NoRowOrAnEmptyCaptionOpensNothing) {
    MainWindowState& window = StartWindow();
    // An empty-caption row on top makes row 0 a row that exists yet opens nothing.
    window.LatestUploads().FillViews().TopList.InsertTop({"", "2015", "", "1"});
    for (const std::optional<std::size_t> row :
         {std::optional<std::size_t>(), std::optional<std::size_t>(0),
          std::optional<std::size_t>(window.LatestUploads().TopList().size())}) {
        window.LatestUploads().TopListClick(row);
    }
    EXPECT_TRUE(ports.downloadDialog.shown.empty());
    EXPECT_EQ(MarkedRows(), 0u);
}

TEST_F(LatestUploadsTest, AColumnClickSortsDescendingWithLettersFolded) {
    MainWindowState& window = StartWindow();
    window.LatestUploads().FillViews().TopList.Clear();
    const std::string tick(kMarkTick);
    // InsertTop puts each row above the last, so the list starts top to bottom as numbers 4, 3, 1,
    // 2.
    for (const ListRow& row : std::vector<ListRow>{{"b2  x", "2010", "", "2"},
                                                   {"A1  y", "2014", tick, "1"},
                                                   {"C3  z", "2011", "", "3"},
                                                   {"a1  w", "2012", "", "4"}}) {
        window.LatestUploads().FillViews().TopList.InsertTop(row);
    }
    using Numbers = std::vector<std::string>;
    struct Case {
        int column;
        Numbers order;  // sub-item 2 of the rows, top to bottom
    } cases[] = {
        {0, {"3", "2", "1", "4"}},  // C3, b2, A1  y, a1  w: "Y" > "W"
        {1, {"1", "4", "3", "2"}},
        {2, {"1", "4", "3", "2"}},  // the ticked row first, the others as they stood
    };
    for (const Case& c : cases) {
        window.LatestUploads().TopListColumnClick(c.column);
        EXPECT_EQ(window.LatestUploads().TopListSortColumn(), c.column);
        Numbers order;
        for (const ListRow& row : window.LatestUploads().TopList().rows()) {
            order.push_back(row.number);
        }
        EXPECT_EQ(order, c.order) << "column " << c.column;
        // Adjacent rows must compare at most 0, so a negative result means the first row belongs
        // above.
        for (std::size_t i = 0; i + 1 < window.LatestUploads().TopList().size(); ++i) {
            EXPECT_LE(
                window.LatestUploads().TopListCompare(window.LatestUploads().TopList()[i],
                                                      window.LatestUploads().TopList()[i + 1]),
                0)
                << "column " << c.column << " row " << i;
        }
    }
    window.LatestUploads().TopListColumnClick(0);
    auto captioned = [](const char* caption) { return ListRow{caption, "", "", ""}; };
    // With case folded "B" outranks "a", so in this descending order "B" goes first and the
    // comparison is positive.
    EXPECT_GT(window.LatestUploads().TopListCompare(captioned("a"), captioned("B")), 0)
        << "row 2's key is the greater";
    EXPECT_EQ(window.LatestUploads().TopListCompare(captioned("ab"), captioned("AB")), 0);
    // "ab" compares below "a", so the longer caption stands above its prefix.
    EXPECT_LT(window.LatestUploads().TopListCompare(captioned("ab"), captioned("a")), 0)
        << "a prefix is the smaller";
}

}  // namespace
}  // namespace kestrova
