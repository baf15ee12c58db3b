#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Catalogue.h"
#include "presentation/ButtonStrip.h"

namespace kestrova {

// The category bar on the picture tab (one button per category, then the zone button), its
// never-shown twins on the software tab with the software tab's category tabs, and the pager
// strip under the picture grid ("全部", "第n页"). A page button tells the picture grid which
// page to show; a category button's click is wired by MainWindowState, as it reloads the
// category.
class CategoryBarPanel {
  public:
    using ShowPage = std::function<void(int page)>;  // 0: the whole category
    CategoryBarPanel(Catalogue& catalogue, ShowPage showPage)
        : catalogue_(catalogue), showPage_(std::move(showPage)) {}
    // The views listen to the strips by address.
    CategoryBarPanel(const CategoryBarPanel&) = delete;
    CategoryBarPanel& operator=(const CategoryBarPanel&) = delete;
    ~CategoryBarPanel() = default;

    // Makes the buttons and tabs of the configuration's categories, and reads each category's
    // directory and suffix into the catalogue.
    void BuildCategoryBar();
    // Adds "全部" and one button per page of the category's cells to the pager.
    void BuildPager(std::int64_t category);
    void ClearPager() { pager_.Clear(); }
    void BtnPageClick(std::size_t button);  // index of the button on the pager strip
    // The zone button (the last category button) and its hidden twin as zone mode is on
    // ("退出专区", red and bold; the twin bold) or off ("进入自选专区" and "自选专区", regular).
    void ShowZoneButtonLook(bool zoneMode);
    // The pager strip holds zone mode's four editing buttons instead of the pages.
    void ShowZoneEditingButtons();
    // Gives a category the current-category look on the category bar and the software tab.
    void ShowCurrentCategoryLook(int tag);
    // The same on the category bar and the software tab's tabs only: the hidden twins keep
    // theirs (the software tab's own tab change).
    void ShowCategoryButtonLook(int tag);
    // A hidden twin was pressed: it alone is bold.
    void ShowSoftButtonLook(int tag);

    const ButtonStrip& CategoryButtons() const { return categoryButtons_; }
    const ButtonStrip& SoftCategoryButtons() const { return softCategoryButtons_; }
    const std::vector<std::string>& SoftCategoryTabs() const { return softCategoryTabs_; }
    // Grows whenever the software tab's tabs are made again.
    std::uint64_t SoftCategoryTabsRevision() const { return softCategoryTabsRevision_; }
    int SoftCategoryTabIndex() const { return softCategoryTabIndex_; }
    const ButtonStrip& PagerStrip() const { return pager_; }

  private:
    void AddStripButton(std::string_view caption, int tag, bool down, StripHandler handler,
                        int left, int width, int group);

    Catalogue& catalogue_;
    ShowPage showPage_;
    ButtonStrip categoryButtons_;      // one per category, then the zone button
    ButtonStrip softCategoryButtons_;  // the software tab's twins, never shown
    std::vector<std::string> softCategoryTabs_;
    std::uint64_t softCategoryTabsRevision_ = 0;
    int softCategoryTabIndex_ = 0;
    ButtonStrip pager_;
};

}  // namespace kestrova
