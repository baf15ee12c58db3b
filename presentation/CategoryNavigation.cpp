// A category button's click and a page button's page in the picture grid.
#include "core/CatalogueConstants.h"
#include "core/CategoryViews.h"
#include "core/Texts.h"
#include "core/ZoneCells.h"
#include "platform/TextRecords.h"
#include "presentation/MainWindowState.h"

namespace kestrova {

void MainWindowState::ShowPage(int page) {
    // The grid records the requested page before any filling, even when nothing is filled below.
    pictureGrid.ShowsPage(page);
    const TextList& cells = catalogue.CellsOf(catalogue.CurrentCategory);
    if (page == 0) {
        FillGrid(pictureGrid.GridToFill(), cells);
        return;
    }
    // A negative page fills nothing.
    if (page < 0) {
        return;
    }
    TextList texts;
    // For example, page 3 with 100 cells a page starts at cell 200. A page wholly past the end
    // fills nothing and leaves the grid as it was.
    const std::size_t first = static_cast<std::size_t>(page - 1) * CellsPerPage;
    for (std::size_t j = 0; j < static_cast<std::size_t>(CellsPerPage); ++j) {
        if (first + j >= cells.size()) {
            break;
        }
        texts.push_back(cells[first + j]);
    }
    if (!texts.empty()) {
        FillGrid(pictureGrid.GridToFill(), texts);
    }
}

void MainWindowState::BtnCateClick(int tag) {
    const auto count = static_cast<int>(catalogue.CategoryCount());
    // A tag of count or more is the zone button, which toggles zone mode instead of loading a
    // category.
    if (tag >= count) {
        ChkSelfMouseDown();
        return;
    }
    // Clicking the current category again is ignored, except when the grid shows search results;
    // then the category is reloaded.
    if (tag == catalogue.CurrentCategory &&
        pictureGrid.ShownPage() != PictureGridPanel::kSearchResults) {
        return;
    }
    categoryBar.ShowCurrentCategoryLook(tag);
    pictureGrid.ShowsPage(PictureGridPanel::kWholeCategory);
    catalogue.CurrentCategory = tag;
    ReloadCategory();
    // The reload may end with the program closing; the panels are then left alone.
    if (ports_.lifetime.IsEnding()) {
        return;
    }
    ShowCategoryAfterReload(tag);
}

void MainWindowState::tbcSoftCateChange(int tab) {
    if (tab == catalogue.CurrentCategory) {
        return;
    }
    // Only the category bar and the tab index get the current look; the hidden twins keep theirs.
    categoryBar.ShowCategoryButtonLook(tab);
    catalogue.CurrentCategory = tab;
    ReloadCategory();
    if (ports_.lifetime.IsEnding()) {
        return;
    }
    ShowCategoryAfterReload(tab);
}

void MainWindowState::BtnSoftCateClick(int tag) {
    if (tag >= static_cast<int>(catalogue.CategoryCount())) {
        ChkSelfMouseDown();
        return;
    }
    if (tag == catalogue.CurrentCategory) {
        return;
    }
    // Unlike BtnCateClick, this neither checks for the program ending nor runs
    // ShowCategoryAfterReload, so the pager is not rebuilt.
    categoryBar.ShowSoftButtonLook(tag);
    categoryBar.ShowCategoryButtonLook(tag);
    catalogue.CurrentCategory = tag;
    ReloadCategory();
}

void MainWindowState::ShowCategoryAfterReload(int tag) {
    const std::size_t category = catalogue.CheckCategory(tag);
    if (!ZoneMode()) {
        // BuildPager only appends, so the old page buttons are cleared first.
        categoryBar.ClearPager();
        zone.HideEditingGrid();
        categoryBar.BuildPager(tag);
        return;
    }
    // In zone mode, a category with a zone list shows its zone cells; an empty list opens the
    // editing grid instead.
    if (!catalogue.ZoneList[category].empty()) {
        zone.HideEditingGrid();
        FillGrid(pictureGrid.GridToFill(), BuildZoneCells(catalogue, catalogue.ZoneList[category]));
    } else {
        zone.ShowEditingGrid();
    }
}

}  // namespace kestrova
