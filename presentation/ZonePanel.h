#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

#include "core/Catalogue.h"
#include "core/CellGrid.h"
#include "presentation/CellPainting.h"

namespace kestrova {

class ZoneStore;

// The self-select zone on the picture tab: whether zone mode is on (the hidden box
// "自选模式开关"), the editing grid SGSelf that covers the picture grid while the user ticks
// pictures, its four buttons' handlers on the pager strip, and the last query that jumped
// there. The zone switch itself is wired by MainWindowState, as it logs in and reloads.
//
// States: off (not zone mode), viewing (zone mode, the picture grid shows the chosen
// pictures), editing (zone mode, the editing grid shown).
class ZonePanel {
  public:
    // What a submit or a return tells the rest of the window.
    struct Wiring {
        std::function<const std::string&()> user;         // the logged-in zone user, GBK
        std::function<void()> reloadCategory;             // shows the new selection
        std::function<void(TextList)> showInPictureGrid;  // the selection's cells, no reload
    };

    ZonePanel(Catalogue& catalogue, ZoneStore& store, Wiring wiring)
        : catalogue_(catalogue), store_(store), wiring_(std::move(wiring)) {}
    // Views listen to the editing grid by address.
    ZonePanel(const ZonePanel&) = delete;
    ZonePanel& operator=(const ZonePanel&) = delete;
    ~ZonePanel() = default;

    // The zone switch ticks and unticks the box; either way the editing grid is hidden.
    void EnterZoneMode();
    void LeaveZoneMode();
    // Shows the editing grid with every cell of the current category, ticked as the zone
    // marks say.
    void ShowEditingGrid();
    void HideEditingGrid();

    void BtnSelectModifyClick();  // "增减我的图片": editing starts from the saved selection
    void BtnSelectClearClick();   // "全部清除"
    void BtnSelectAllClick();     // the select-all handler the strip's name table accepts
    void BtnSelectSubmitClick();  // "提交修改": ticks taken in cell order, saved, shown
    void BtnSelectReturnClick();  // "取消返回": editing ends, the ticks not taken
    enum class MouseButton { Left, Right, Middle };
    // A press on the editing grid's cell (column or row -1: past the last cell). True when a
    // tick changed, so the view repaints that cell.
    bool SGSelfMouseDown(MouseButton button, int column, int row);
    // A search while editing found the cell: it becomes the grid's current cell, takes the
    // focus, and the cells matching the query are painted red until the next such search.
    void JumpToSearchResult(std::size_t cell, const std::string& query);

    bool ZoneMode() const { return zoneMode_; }
    bool Editing() const { return editing_; }
    const CellGrid& SGSelf() const { return grid_; }
    // How the editing grid's cell is painted: a caption gray, a picture black, ticked ones red
    // and bold, those matching the last query red. Never throws.
    std::optional<CellPaint> SGSelfCellPaint(int column, int row) const;
    const std::string& ZoneSearchText() const { return searchText_; }
    struct GridCell {
        int column = -1;
        int row = -1;
    };
    GridCell SGSelfSelected() const { return selected_; }
    // Raised each time the editing grid is to take the focus on its current cell.
    unsigned FocusRequests() const { return focusRequests_; }

    // Moves with every change of what the panel shows, except a single tick, whose cell the
    // view repaints on its own (SGSelfMouseDown's answer).
    unsigned Changes() const { return changes_; }

  private:
    Catalogue& catalogue_;
    ZoneStore& store_;
    Wiring wiring_;
    bool zoneMode_ = false;
    bool editing_ = false;
    CellGrid grid_;
    std::string searchText_;  // never cleared
    GridCell selected_;
    unsigned focusRequests_ = 0;
    unsigned changes_ = 0;
};

}  // namespace kestrova
