/*
 * Switches the current category when a category button or tab is used, then refreshes the picture
 * grid, the pager or the zone grid. Each switch sets Catalogue::CurrentCategory before calling the
 * window's reload step, which reloads whatever category is current. ShowPage only pages through
 * the cells already loaded.
 */
#include "presentation/CategorySwitch.h"
#include "core/CatalogueConstants.h"
#include "core/CategoryViews.h"
#include "core/Texts.h"
#include "core/ZoneCells.h"
#include "platform/TextRecords.h"

namespace kestrova {

// Page p (counted from 1) takes up to CellsPerPage cells, starting at index (p - 1) *
// CellsPerPage, so page 2 starts at CellsPerPage. A page past the last cell fills nothing and
// leaves the grid as it was. A negative page is only recorded.
void CategorySwitch::ShowPage(int page) {
    panels_.pictureGrid.ShowsPage(page);
    const TextList& cells = catalogue_.CellsOf(catalogue_.CurrentCategory);
    if (page == 0) {
        FillGrid(panels_.pictureGrid.GridToFill(), cells);
        return;
    }
    if (page < 0) {
        return;
    }
    TextList texts;
    const std::size_t first = static_cast<std::size_t>(page - 1) * CellsPerPage;
    for (std::size_t j = 0; j < static_cast<std::size_t>(CellsPerPage); ++j) {
        if (first + j >= cells.size()) {
            break;
        }
        texts.push_back(cells[first + j]);
    }
    if (!texts.empty()) {
        FillGrid(panels_.pictureGrid.GridToFill(), texts);
    }
}

void CategorySwitch::BtnCateClick(int tag) {
    const auto count = static_cast<int>(catalogue_.CategoryCount());
    if (tag >= count) {
        steps_.zoneSwitch();
        return;
    }
    // Clicking the current category does nothing, except while the grid shows search results,
    // where it brings the category back.
    if (tag == catalogue_.CurrentCategory &&
        panels_.pictureGrid.ShownPage() != PictureGridPanel::kSearchResults) {
        return;
    }
    panels_.categoryBar.ShowCurrentCategoryLook(tag);
    panels_.pictureGrid.ShowsPage(PictureGridPanel::kWholeCategory);
    ReloadAndShow(tag);
}

void CategorySwitch::tbcSoftCateChange(int tab) {
    if (tab == catalogue_.CurrentCategory) {
        return;
    }
    panels_.categoryBar.ShowCategoryButtonLook(tab);
    ReloadAndShow(tab);
}

void CategorySwitch::BtnSoftCateClick(int tag) {
    if (tag >= static_cast<int>(catalogue_.CategoryCount())) {
        steps_.zoneSwitch();
        return;
    }
    if (tag == catalogue_.CurrentCategory) {
        return;
    }
    panels_.categoryBar.ShowSoftButtonLook(tag);
    panels_.categoryBar.ShowCategoryButtonLook(tag);
    catalogue_.CurrentCategory = tag;
    steps_.reloadCategory();
}

void CategorySwitch::ReloadAndShow(int tag) {
    catalogue_.CurrentCategory = tag;
    steps_.reloadCategory();
    // If the reload left the program ending, nothing more is shown.
    if (lifetime_.IsEnding()) {
        return;
    }
    ShowCategoryAfterReload(tag);
}

void CategorySwitch::ShowCategoryAfterReload(int tag) {
    const std::size_t category = catalogue_.CheckCategory(tag);
    if (!panels_.zone.ZoneMode()) {
        panels_.categoryBar.ClearPager();
        panels_.zone.HideEditingGrid();
        panels_.categoryBar.BuildPager(tag);
        return;
    }
    // In zone mode, an empty zone list opens the editing grid instead of filling the picture grid.
    if (!catalogue_.ZoneList[category].empty()) {
        panels_.zone.HideEditingGrid();
        FillGrid(panels_.pictureGrid.GridToFill(),
                 BuildZoneCells(catalogue_, catalogue_.ZoneList[category]));
    } else {
        panels_.zone.ShowEditingGrid();
    }
}

}  // namespace kestrova
