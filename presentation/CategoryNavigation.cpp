// The category bar, the pager strip and their clicks.
#include "core/CatalogueConstants.h"
#include "core/CategoryViews.h"
#include "core/Texts.h"
#include "core/ZoneCells.h"
#include "platform/TextRecords.h"
#include "presentation/MainWindowState.h"

namespace kestrova {

namespace {

// 15 pixels for every two bytes of the GBK caption, an odd byte counting as two.
int CategoryButtonWidth(std::string_view caption) {
    return 15 * static_cast<int>((caption.size() + 1) / 2);
}

}  // namespace

void MainWindowState::BuildCategoryBar() {
    const TextList& names = catalogue.CategoryNames.value();
    const std::size_t count = names.size();
    CategoryButtons.Clear();
    SoftCategoryButtons.Clear();
    SoftCategoryTabs.clear();
    ++softCategoryTabsRevision;
    int left = 5;
    for (std::size_t i = 0; i <= count; ++i) {
        StripButton button;
        button.tag = static_cast<int>(i);
        button.top = 9;
        button.height = 24;
        button.fontPixels = 13;
        button.handler = StripHandler::BtnCateClick;
        StripButton soft;
        soft.tag = static_cast<int>(i);
        soft.top = 8;
        soft.height = 24;
        soft.fontPoints = 9;
        soft.width = 80;
        soft.group = 1;
        soft.visible = false;
        soft.handler = StripHandler::BtnSoftCateClick;
        soft.left = i == 0 ? 5 : 80 * static_cast<int>(i) + 2;
        if (i < count) {
            const TextList entry = SplitText(names[i], "|");
            button.group = 1;
            button.caption = std::string(entry.at(0));
            catalogue.CategoryDir[i] = std::string(entry.at(1));
            catalogue.CategoryExt[i] = std::string(entry.at(2));
            soft.caption = button.caption;
            SoftCategoryTabs.push_back(button.caption);
        } else {
            button.group = 0;
            button.caption = std::string(texts::kEnterZone);
            soft.group = 0;
            soft.caption = std::string(texts::kZoneTab);
        }
        button.width = CategoryButtonWidth(button.caption);
        button.left = left;
        left += button.width + 5;
        if (i == 0) {
            soft.down = true;
            soft.bold = true;
        }
        CategoryButtons.Add(std::move(button));
        SoftCategoryButtons.Add(std::move(soft));
    }
}

void MainWindowState::AddStripButton(std::string_view caption, int tag, bool down,
                                     StripHandler handler, int left, int width, int group) {
    StripButton button;
    button.caption = std::string(caption);
    button.tag = tag;
    button.down = down;
    button.handler = handler;
    button.left = left;
    button.top = 8;
    button.width = width;
    button.height = 24;
    button.group = group;
    button.fontPoints = 10;
    PagerStrip.Add(std::move(button));
}

void MainWindowState::BuildPager(std::int64_t category) {
    const std::size_t cells = catalogue.CellsOf(category).size();
    const std::size_t pages = cells / CellsPerPage + (cells % CellsPerPage != 0 ? 1 : 0);
    AddStripButton(texts::kAllPages, 0, true, StripHandler::BtnPageClick, 10, 45, 1);
    for (std::size_t n = 1; n <= pages; ++n) {
        const std::string caption =
            std::string(texts::kPagePrefix) + std::to_string(n) + std::string(texts::kPageSuffix);
        AddStripButton(caption, static_cast<int>(n), false, StripHandler::BtnPageClick,
                       48 * static_cast<int>(n) + 10, 45, 1);
    }
}

void MainWindowState::BtnPageClick(std::size_t button) {
    if (button >= PagerStrip.size()) {
        return;
    }
    PagerStrip.Press(button);
    const int page = PagerStrip[button].tag;
    pictureGrid.ShowsPage(page);
    const TextList& cells = catalogue.CellsOf(catalogue.CurrentCategory);
    if (page == 0) {
        FillGrid(pictureGrid.GridToFill(), cells);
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
        FillGrid(pictureGrid.GridToFill(), std::move(texts));
    }
}

void MainWindowState::ShowCurrentCategoryLook(int tag) {
    const std::size_t count = catalogue.CategoryCount();
    for (std::size_t i = 0; i < count && i < CategoryButtons.size(); ++i) {
        CategoryButtons.SetLook(i, false, false);
        SoftCategoryButtons.SetLook(i, SoftCategoryButtons[i].red, false);
    }
    if (tag < 0 || static_cast<std::size_t>(tag) >= count ||
        static_cast<std::size_t>(tag) >= CategoryButtons.size()) {
        return;
    }
    const auto i = static_cast<std::size_t>(tag);
    CategoryButtons.Press(i);
    CategoryButtons.SetLook(i, true, true);
    SoftCategoryButtons.Press(i);
    SoftCategoryButtons.SetLook(i, SoftCategoryButtons[i].red, true);
    SoftCategoryTabIndex = tag;
}

void MainWindowState::BtnCateClick(int tag) {
    const auto count = static_cast<int>(catalogue.CategoryCount());
    if (tag >= count) {
        ChkSelfMouseDown();
        return;
    }
    if (tag == catalogue.CurrentCategory &&
        pictureGrid.ShownPage() != PictureGridPanel::kSearchResults) {
        return;
    }
    ShowCurrentCategoryLook(tag);
    pictureGrid.ShowsPage(PictureGridPanel::kWholeCategory);
    catalogue.CurrentCategory = tag;
    ReloadCategory();
    if (ports_.lifetime.IsEnding()) {
        return;
    }
    const std::size_t category = catalogue.CheckCategory(tag);
    if (!ZoneMode()) {
        PagerStrip.Clear();
        zoneGridVisible = false;
        BuildPager(tag);
        return;
    }
    if (!catalogue.ZoneList[category].empty()) {
        zoneGridVisible = false;
        FillGrid(pictureGrid.GridToFill(), BuildZoneCells(catalogue, catalogue.ZoneList[category]));
    } else {
        zoneGridVisible = true;
        FillGrid(SGSelf, catalogue.CellsOf(tag));
    }
}

void MainWindowState::ChkSelfMouseDown() {
    // The zone switch arrives with the zone; until then the zone button does nothing visible.
}

}  // namespace kestrova
