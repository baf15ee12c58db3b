#pragma once

#include <functional>

#include "core/Catalogue.h"
#include "platform/Ports.h"
#include "presentation/CategoryBarPanel.h"
#include "presentation/PictureGridPanel.h"
#include "presentation/ZonePanel.h"

namespace kestrova {

// A category button's click (the category bar, the software tab's tabs and their hidden twins)
// and a page of the pager: the category's look, its reload, then the pager or the zone's
// grid. Touches the category bar, the picture grid and the zone grid; the reload and the zone
// switch are the window's steps, handed in.
class CategorySwitch {
  public:
    struct Panels {
        CategoryBarPanel& categoryBar;
        PictureGridPanel& pictureGrid;
        ZonePanel& zone;
    };
    struct Steps {
        std::function<void()> reloadCategory;  // the current category, behind the popup
        std::function<void()> zoneSwitch;      // the zone button's press
    };

    CategorySwitch(Catalogue& catalogue, ProgramLifetime& lifetime, Panels panels, Steps steps)
        : catalogue_(catalogue), lifetime_(lifetime), panels_(panels), steps_(std::move(steps)) {}
    ~CategorySwitch() = default;
    CategorySwitch(const CategorySwitch&) = delete;
    CategorySwitch& operator=(const CategorySwitch&) = delete;

    // The picture grid shows a page of the current category (0: all of it), as the pager asks.
    void ShowPage(int page);
    // A category button: the category's look, its reload, then the pager or the zone's grid.
    // The button past the last category is the zone switch.
    void BtnCateClick(int tag);
    // The software tab's category tabs (tab t is category t) and their hidden twin buttons,
    // whose last one is the zone switch.
    void tbcSoftCateChange(int tab);
    void BtnSoftCateClick(int tag);

  private:
    // The category becomes the current one and is reloaded; then, unless the program is ending,
    // shown as ShowCategoryAfterReload says.
    void ReloadAndShow(int tag);
    // After a category switch's reload: the pager outside zone mode, else the chosen pictures
    // or the editing grid.
    void ShowCategoryAfterReload(int tag);

    Catalogue& catalogue_;
    ProgramLifetime& lifetime_;
    Panels panels_;
    Steps steps_;
};

}  // namespace kestrova
