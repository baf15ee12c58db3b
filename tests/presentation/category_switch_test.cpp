// The category switch built with only the panels it touches: the category bar, the picture
// grid and the zone grid, with the reload and the zone switch as recorded steps.
#include <gtest/gtest.h>

#include <string>

#include "core/CatalogueConstants.h"
#include "presentation/CategorySwitch.h"
#include "tests/support/Fakes.h"
#include "tests/support/PlatformFakes.h"
#include "tests/support/TemporaryFolder.h"
#include "zone/ZoneStore.h"

namespace kestrova::testing {
namespace {

class CategorySwitchTest : public ::testing::Test {
  protected:
    // Three categories are set up. Category 1 gets CellsPerPage + 1 cells and category 0 a single
    // cell. The bar is built here, before any test presses a button.
    CategorySwitchTest() {
        catalogue.SetCategories(TextList::from({"A|jz|.jpg", "B|jx|.jpg", "C|dq|.jpg"}));
        TextList cells;
        for (int i = 0; i < CellsPerPage + 1; ++i) {
            // The cell index i makes every name distinct, from B0 to B<CellsPerPage>.
            cells.push_back("2026\tB" + std::to_string(i) + "|title");
        }
        catalogue.CellList[1] = std::move(cells);  // two pages
        catalogue.CellList[0] = TextList::from({"2026\tA1|title"});
        categoryBar.BuildCategoryBar();
    }

    // These count calls to the reload and zone-switch steps. endDuringReload lets a row make the
    // reload step mark the program as ending.
    int reloads = 0;
    int zoneSwitches = 0;
    bool endDuringReload = false;
    Catalogue catalogue;
    FakeLifetime lifetime;
    FakeMessages messages;
    CloseRequest closeRequest;
    // Members are built in declaration order, so each one comes after the objects it is handed:
    // the guard after messages, lifetime and closeRequest, the panels after catalogue and opener.
    EventGuard guard{messages, lifetime, closeRequest};
    FakeDownloadDialog dialog;
    PictureDialogOpener opener{catalogue, dialog, guard,
                               [] { return PictureDialogOpener::Settings{}; }};
    TemporaryFolder folder;
    ZoneStore store{(folder.path() / "MySelect.ini").string()};
    // The page callback calls switcher.ShowPage, so a page button goes through the category
    // switch.
    CategoryBarPanel categoryBar{catalogue, [this](int page) { switcher.ShowPage(page); }};
    PictureGridPanel pictureGrid{catalogue, opener};
    ZonePanel zone{catalogue, store, {}};
    // The reload step only counts its calls and copies endDuringReload into lifetime.ending. This
    // lets a row have the program end in the middle of a reload.
    CategorySwitch switcher{catalogue,
                            lifetime,
                            {.categoryBar = categoryBar, .pictureGrid = pictureGrid, .zone = zone},
                            {.reloadCategory =
                                 [this] {
                                     ++reloads;
                                     lifetime.ending = endDuringReload;
                                 },
                             .zoneSwitch = [this] { ++zoneSwitches; }}};
};

// Each row presses one category button from category 0 with the whole category shown.
TEST_F(CategorySwitchTest, ACategoryButtonReloadsOnlyWhatItMustAndThenShowsThePager) {
    struct Case {
        const char* name;
        int tag;
        int shownPage;
        bool endDuringReload;
        int reloads;
        int zoneSwitches;
        int currentAfter;
        std::size_t pagerButtons;  // "全部" and one per page; 0: the pager not built
    };
    // Tag 3 lies one past the three categories, so it is the zone switch and leaves the current
    // category at 0. With search results shown, the current category's button reloads and builds
    // its pager: "全部" plus one page for category 0's single cell.
    const Case cases[] = {
        {"another category: reloaded, its pager built", 1, PictureGridPanel::kWholeCategory, false,
         1, 0, 1, 3},
        {"the button past the last category is the zone switch", 3,
         PictureGridPanel::kWholeCategory, false, 0, 1, 0, 0},
        {"the current category again changes nothing", 0, PictureGridPanel::kWholeCategory, false,
         0, 0, 0, 0},
        {"the current category again after a search shows it again", 0,
         PictureGridPanel::kSearchResults, false, 1, 0, 0, 2},
        {"a program ending in the reload builds no pager", 2, PictureGridPanel::kWholeCategory,
         true, 1, 0, 2, 0},
    };
    // Each row resets the current category, the pager, the shown page and both counters, so no row
    // depends on the one before.
    for (const Case& c : cases) {
        catalogue.CurrentCategory = 0;
        categoryBar.ClearPager();
        pictureGrid.ShowsPage(c.shownPage);
        reloads = zoneSwitches = 0;
        endDuringReload = c.endDuringReload;
        lifetime.ending = false;

        switcher.BtnCateClick(c.tag);

        EXPECT_EQ(reloads, c.reloads) << c.name;
        EXPECT_EQ(zoneSwitches, c.zoneSwitches) << c.name;
        EXPECT_EQ(catalogue.CurrentCategory, c.currentAfter) << c.name;
        EXPECT_EQ(categoryBar.PagerStrip().size(), c.pagerButtons) << c.name;
        // Any reload leaves the whole category shown, even when search results were showing
        // before.
        if (c.reloads > 0) {
            EXPECT_EQ(pictureGrid.ShownPage(), PictureGridPanel::kWholeCategory) << c.name;
        }
    }
}

TEST_F(CategorySwitchTest, InZoneModeACategoryWithoutAChoiceShowsTheEditingGrid) {
    zone.EnterZoneMode();
    // Category 1 gets a choice of one picture; category 2 has none.
    catalogue.ZoneList[1] = TextList::from({"B3"});
    switcher.BtnCateClick(1);
    EXPECT_FALSE(zone.Editing()) << "the chosen pictures are shown";
    EXPECT_EQ(categoryBar.PagerStrip().size(), 0u) << "no pager in zone mode";

    switcher.BtnCateClick(2);
    EXPECT_TRUE(zone.Editing()) << "nothing chosen in category 2 yet";
    // Both clicks reload, in zone mode as outside it.
    EXPECT_EQ(reloads, 2);
}

TEST_F(CategorySwitchTest, APageButtonShowsThatPageOfTheCurrentCategory) {
    catalogue.CurrentCategory = 1;
    // The pager for category 1's two pages is built directly, so BtnPageClick reaches the switch
    // through the bar's page callback.
    categoryBar.BuildPager(1);
    categoryBar.BtnPageClick(2);  // "第2页": the one cell past the first page
    EXPECT_EQ(pictureGrid.ShownPage(), 2);
    EXPECT_EQ(pictureGrid.SGMain().TextCount(), 1u);
    // Cells B0 to B239 fill the first page, so page 2 holds only B240.
    EXPECT_EQ(pictureGrid.SGMain().Cell(0, 0), "2026\tB240|title");
    EXPECT_EQ(reloads, 0) << "a page is shown from the cells held";
}

}  // namespace
}  // namespace kestrova::testing
