/*
 * Tests the search panel on both the library and software tabs against one category whose titles
 * share queries in known ways. The Search helper switches tabs, puts the GBK-encoded query in the
 * field that tab reads and clicks the button. GridTexts and SoftRows turn the picture grid and the
 * software result list into UTF-8 strings for comparison. The cases check what matches and where
 * results go: the grid, the list or the zone grid. They also check that every search leaves the
 * grid on page 99, and when the no-results message appears.
 */
#include <gtest/gtest.h>

#include "core/Texts.h"
#include "tests/support/WindowFixture.h"

namespace kestrova {
namespace {

// A category whose caption cell holds the query "春" that three titles hold too, one of them a
// cell without a picture yet, and a lower-case file name.
class SearchTest : public testing::WindowFixture {
  protected:
    SearchTest() {
        Configuration("建筑|jz|.jpg");
        Document("qv/Page0.dat",
                 "0\t春季目录,1\tA1|夏天|2010,2\tA2|秋|2011,3\ta3|冬|2012,4\tB4|冬雪|2013,"
                 "5\tC5|春天|2014,6\tC6|春雨|-1,7\tD7|春|2015\r\n1,3\r\n");
        Document("qv/Changer0.dat", "s\r\n1\r\nt\r\n1\r\n");
    }

    MainWindowState& Search(int tab, const std::string& utf8Query) {
        MainWindowState& window = *state;
        // The tab is switched first so the click searches from it. The library text is
        // SearchTextsTyped's first argument and the software text its second, with the other left
        // empty.
        window.Frame().PageControl1Change(tab);
        const std::string query = Utf8ToGbk(utf8Query);
        if (tab == WindowFramePanel::SoftwareTab) {
            window.Search().SearchTextsTyped("", query);
        } else {
            window.Search().SearchTextsTyped(query, "");
        }
        window.Search().BtnSearchClick();
        return window;
    }

    // The texts the picture grid holds, in order, empty cells left out.
    std::vector<std::string> GridTexts(const CellGrid& grid) {
        std::vector<std::string> texts;
        // Walks every row and all kColumns columns in reading order, so the result keeps the
        // grid's cell order.
        for (int row = 0; row < grid.RowCount(); ++row) {
            for (int column = 0; column < CellGrid::kColumns; ++column) {
                if (!grid.Cell(column, row).empty()) {
                    texts.push_back(GbkToUtf8(grid.Cell(column, row)));
                }
            }
        }
        return texts;
    }

    std::vector<std::string> SoftRows() {
        std::vector<std::string> rows;
        for (const ListRow& row : state->Search().SoftSearchList().rows()) {
            // In the expected rows the part after '#' is the cell number: the row for cell 5 ends
            // in #5.
            rows.push_back(GbkToUtf8(row.caption) + "#" + row.time);
        }
        return rows;
    }
};

using Texts = std::vector<std::string>;

TEST_F(SearchTest, ThePictureTabShowsEveryMatchingCellButCaptions) {
    StartWindow();
    // Matching is on name and title, case-sensitive, after trimming spaces, tabs and line ends. So
    // a3 matches and A3 does not. The time 2012 and the caption's own text never match, and the
    // cell with time -1 is still shown.
    struct Case {
        const char* query;
        Texts grid;  // nothing: no match, the message and the grid as it was
    } cases[] = {
        {"春", {"5\tC5|春天|2014", "6\tC6|春雨|-1", "7\tD7|春|2015"}},
        {"a3", {"3\ta3|冬|2012"}},
        {" \ta3\r\n", {"3\ta3|冬|2012"}},
        {"A3", {}},  // a file name in another case
        {"冬", {"3\ta3|冬|2012", "4\tB4|冬雪|2013"}},
        {"2012", {}},
        {"目录", {}},
    };
    // The grid goes back to page 0 and the messages are cleared each round, so a no-match case
    // compares with the grid as that page left it.
    for (const Case& c : cases) {
        state->PictureGrid().ShowsPage(0);
        ports.messages.messages.clear();
        const Texts before = GridTexts(state->PictureGrid().SGMain());
        Search(WindowFramePanel::LibraryTab, c.query);
        EXPECT_EQ(state->PictureGrid().ShownPage(), 99) << c.query;
        if (c.grid.empty()) {
            EXPECT_EQ(ports.messages.messages, Texts{std::string(texts::kNoSearchResults)})
                << c.query;
            EXPECT_EQ(GridTexts(state->PictureGrid().SGMain()), before) << c.query;
        } else {
            EXPECT_TRUE(ports.messages.messages.empty()) << c.query;
            EXPECT_EQ(GridTexts(state->PictureGrid().SGMain()), c.grid) << c.query;
            // The first match lands in the grid's first cell.
            EXPECT_EQ(state->PictureGrid().SGMain().Cell(0, 0), Utf8ToGbk(c.grid[0])) << c.query;
        }
    }
    EXPECT_TRUE(state->Search().SoftSearchList().rows().empty())
        << "the picture tab leaves the list alone";
}

TEST_F(SearchTest, TheSoftwareTabListsMatchesWithAPictureAndEmptiesThePictureGrid) {
    StartWindow();
    const int rowsBefore = state->PictureGrid().SGMain().RowCount();
    Search(WindowFramePanel::SoftwareTab, "春");
    // Only matches with a picture are listed, so cell 6, with time -1, is left out; the first row
    // is selected.
    EXPECT_EQ(SoftRows(), (Texts{"C5  春天#5", "D7  春#7"}));
    EXPECT_EQ(state->Search().SoftSearchListSelected(), std::optional<std::size_t>(0));
    EXPECT_TRUE(GridTexts(state->PictureGrid().SGMain()).empty());
    EXPECT_EQ(state->PictureGrid().SGMain().RowCount(), rowsBefore) << "emptied, not refilled";
    EXPECT_EQ(state->PictureGrid().ShownPage(), 99);

    // Only the cell without a picture matches: the list ends up empty, without a message.
    Document("qv/Page0.dat", "0\tx,1\tA1|雨|-1\r\n1\r\n");
    state->ReloadCategory();
    ports.messages.messages.clear();
    Search(WindowFramePanel::SoftwareTab, "雨");
    EXPECT_TRUE(SoftRows().empty());
    EXPECT_FALSE(state->Search().SoftSearchListSelected());
    // Unlike the picture tab, an empty result list here brings no message.
    EXPECT_TRUE(ports.messages.messages.empty());
}

TEST_F(SearchTest, AnEmptyQueryOrAnotherTabSearchesNothing) {
    StartWindow();
    const Texts before = GridTexts(state->PictureGrid().SGMain());
    struct Case {
        int tab;
        const char* query;
    } cases[] = {{WindowFramePanel::LibraryTab, " \t "},
                 {WindowFramePanel::SoftwareTab, ""},
                 {2, "春"}};  // a web-page tab
    // Whitespace-only and empty queries, and a search from a web-page tab, leave the grid as
    // captured at start, yet the shown page still becomes 99.
    for (const Case& c : cases) {
        state->PictureGrid().ShowsPage(1);
        Search(c.tab, c.query);
        EXPECT_EQ(state->PictureGrid().ShownPage(), 99);
        EXPECT_EQ(GridTexts(state->PictureGrid().SGMain()), before);
    }
    EXPECT_TRUE(ports.messages.messages.empty());
    EXPECT_TRUE(state->Search().SoftSearchList().rows().empty());
}

TEST_F(SearchTest, EnterSearchesExactlyAsTheButtonOtherKeysDoNothing) {
    StartWindow();
    for (const int tab : {WindowFramePanel::LibraryTab, WindowFramePanel::SoftwareTab}) {
        state->Frame().PageControl1Change(tab);
        state->Search().SearchTextsTyped(Utf8ToGbk("冬"), Utf8ToGbk("春"));
        state->Search().BtnSearchClick();
        const Texts byButton = GridTexts(state->PictureGrid().SGMain());
        const Texts listByButton = SoftRows();

        Search(tab, "夏");  // another search on the same tab in between
        // A different search in between makes sure the Enter results below are produced again and
        // not left over from the button click.
        ASSERT_NE(std::make_pair(GridTexts(state->PictureGrid().SGMain()), SoftRows()),
                  std::make_pair(byButton, listByButton));
        state->Search().SearchTextsTyped(Utf8ToGbk("冬"), Utf8ToGbk("春"));
        state->PictureGrid().ShowsPage(0);
        // Neither a letter key nor Escape searches: the page set just before stays 0.
        state->Search().Edit1KeyDown('A');
        state->Search().Edit1KeyDown(27);  // Escape
        EXPECT_EQ(state->PictureGrid().ShownPage(), 0) << "tab " << tab;
        // Enter repeats the button's search with the texts typed just before, so grid and list
        // match the button's results.
        state->Search().Edit1KeyDown(SearchPanel::kEnterKey);
        EXPECT_EQ(state->PictureGrid().ShownPage(), 99);
        EXPECT_EQ(GridTexts(state->PictureGrid().SGMain()), byButton) << "tab " << tab;
        EXPECT_EQ(SoftRows(), listByButton) << "tab " << tab;
    }
}

TEST_F(SearchTest, InTheZoneGridTheSearchJumpsToTheFirstMatch) {
    StartWindow();
    state->Zone().EnterZoneMode();
    state->Zone().ShowEditingGrid();
    // The leading space is trimmed. The first match, cell 5, is selected in the zone grid, the
    // trimmed query is kept and one focus request is made.
    Search(WindowFramePanel::LibraryTab, " 春");
    EXPECT_EQ(state->Zone().SGSelfSelected().column, 1);  // cell 5
    EXPECT_EQ(state->Zone().SGSelfSelected().row, 1);
    EXPECT_EQ(state->Zone().ZoneSearchText(), Utf8ToGbk("春"));
    EXPECT_EQ(state->Zone().FocusRequests(), 1u);
    EXPECT_EQ(GridTexts(state->PictureGrid().SGMain()), Texts{"5\tC5|春天|2014"})
        << "the one result";

    // No match: the zone grid keeps its selection and its last query.
    Search(WindowFramePanel::LibraryTab, "无");
    // A search with no match shows the message and leaves the zone grid's selection, query and
    // focus count as they were.
    EXPECT_EQ(ports.messages.messages, Texts{std::string(texts::kNoSearchResults)});
    EXPECT_EQ(state->Zone().SGSelfSelected().row, 1);
    EXPECT_EQ(state->Zone().ZoneSearchText(), Utf8ToGbk("春"));
    EXPECT_EQ(state->Zone().FocusRequests(), 1u);

    // From the software tab, where the zone grid cannot be seen, every match is listed.
    Search(WindowFramePanel::SoftwareTab, "冬");
    // The software tab lists both matches and leaves the zone grid untouched.
    EXPECT_EQ(SoftRows(), (Texts{"a3  冬#3", "B4  冬雪#4"}));
    EXPECT_EQ(state->Zone().FocusRequests(), 1u);
    EXPECT_EQ(state->Zone().ZoneSearchText(), Utf8ToGbk("春"));
}

TEST_F(SearchTest, AResultThatCannotBeListedEndsTheFillWithTheRowsBeforeIt) {
    StartWindow();
    // Cell 2 has a title but no time field: found, but the list cannot read its time.
    Document("qv/Page0.dat", "0\tx,1\tA1|雪|1,2\tA2|雪山,3\tA3|雪|3\r\n1\r\n");
    state->ReloadCategory();
    state->Frame().PageControl1Change(WindowFramePanel::SoftwareTab);
    state->Search().SearchTextsTyped("", Utf8ToGbk("雪"));
    // The click throws on the row it cannot read, so Guard().Run returns false and reports one
    // error; A1 stays listed and A3, after the failing cell, is not.
    EXPECT_FALSE(state->Guard().Run([&] { state->Search().BtnSearchClick(); }));
    ASSERT_EQ(ports.messages.errors.size(), 1u);
    EXPECT_EQ(ports.messages.errors[0], "List index out of bounds (2)");
    EXPECT_EQ(SoftRows(), Texts{"A1  雪#1"});
}

}  // namespace
}  // namespace kestrova
