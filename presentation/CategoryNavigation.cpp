// A category button's click and a page button's page in the picture grid.
#include "core/CatalogueConstants.h"
#include "core/CategoryViews.h"
#include "core/Texts.h"
#include "core/ZoneCells.h"
#include "platform/TextRecords.h"
#include "presentation/MainWindowState.h"

namespace kestrova {

void MainWindowState::ShowPage(int page) {
    pictureGrid_.ShowsPage(page);
    const TextList& cells = catalogue_.CellsOf(catalogue_.CurrentCategory);
    if (page == 0) {
        FillGrid(pictureGrid_.GridToFill(), cells);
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
        FillGrid(pictureGrid_.GridToFill(), std::move(texts));
    }
}

void MainWindowState::BtnCateClick(int tag) {
    const auto count = static_cast<int>(catalogue_.CategoryCount());
    if (tag >= count) {
        ChkSelfMouseDown();
        return;
    }
    if (tag == catalogue_.CurrentCategory &&
        pictureGrid_.ShownPage() != PictureGridPanel::kSearchResults) {
        return;
    }
    categoryBar_.ShowCurrentCategoryLook(tag);
    pictureGrid_.ShowsPage(PictureGridPanel::kWholeCategory);
    catalogue_.CurrentCategory = tag;
    ReloadCategory();
    if (ports_.lifetime.IsEnding()) {
        return;
    }
    ShowCategoryAfterReload(tag);
}

void MainWindowState::tbcSoftCateChange(int tab) {
    if (tab == catalogue_.CurrentCategory) {
        return;
    }
    categoryBar_.ShowCategoryButtonLook(tab);
    catalogue_.CurrentCategory = tab;
    ReloadCategory();
    if (ports_.lifetime.IsEnding()) {
        return;
    }
    ShowCategoryAfterReload(tab);
}

void MainWindowState::BtnSoftCateClick(int tag) {
    if (tag >= static_cast<int>(catalogue_.CategoryCount())) {
        ChkSelfMouseDown();
        return;
    }
    if (tag == catalogue_.CurrentCategory) {
        return;
    }
    categoryBar_.ShowSoftButtonLook(tag);
    categoryBar_.ShowCategoryButtonLook(tag);
    catalogue_.CurrentCategory = tag;
    ReloadCategory();
}

void MainWindowState::ShowCategoryAfterReload(int tag) {
    const std::size_t category = catalogue_.CheckCategory(tag);
    if (!ZoneMode()) {
        categoryBar_.ClearPager();
        zone_.HideEditingGrid();
        categoryBar_.BuildPager(tag);
        return;
    }
    if (!catalogue_.ZoneList[category].empty()) {
        zone_.HideEditingGrid();
        FillGrid(pictureGrid_.GridToFill(),
                 BuildZoneCells(catalogue_, catalogue_.ZoneList[category]));
    } else {
        zone_.ShowEditingGrid();
    }
}

}  // namespace kestrova
