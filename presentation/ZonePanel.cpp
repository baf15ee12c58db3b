/*
 * Moves the zone between its three states (off, viewing, editing) using two flags. The button
 * handlers act only in the state they belong to. They change the catalogue's zone marks through
 * the zone functions and report back through the wiring. Each visible change raises the change
 * count, except a single tick, which the view repaints itself.
 */
#include "presentation/ZonePanel.h"

#include "core/CategoryViews.h"
#include "core/ZoneCells.h"
#include "zone/ZoneEditing.h"
#include "zone/ZoneSelection.h"

namespace kestrova {

void ZonePanel::EnterZoneMode() {
    zoneMode_ = true;
    // Entering or leaving zone mode always drops editing, so no leftover editing grid covers the
    // picture grid.
    editing_ = false;
    ++changes_;
}

void ZonePanel::LeaveZoneMode() {
    zoneMode_ = false;
    editing_ = false;
    ++changes_;
}

void ZonePanel::ShowEditingGrid() {
    editing_ = true;
    // The grid is refilled from the current category each time, so its cells follow the category
    // chosen at that moment.
    FillGrid(grid_, catalogue_.CellsOf(catalogue_.CurrentCategory));
    ++changes_;
}

void ZonePanel::HideEditingGrid() {
    editing_ = false;
    ++changes_;
}

void ZonePanel::BtnSelectModifyClick() {
    // A second click while editing does nothing, so ticks already made are not overwritten by the
    // saved selection.
    if (editing_) {
        return;
    }
    MarkZoneSelection(catalogue_);
    ShowEditingGrid();
}

void ZonePanel::BtnSelectClearClick() {
    if (!editing_) {
        return;
    }
    ClearZoneMarks(catalogue_);
    ++changes_;
}

void ZonePanel::BtnSelectAllClick() {
    if (!editing_) {
        return;
    }
    TickAllZoneMarks(catalogue_);
    ++changes_;
}

void ZonePanel::BtnSelectSubmitClick() {
    if (!editing_) {
        return;
    }
    TakeZoneMarks(catalogue_);
    // The grid is hidden before the save, so a failed write still leaves the panel out of editing.
    HideEditingGrid();
    // A file that cannot be written ends the handler here, with the new selection in memory.
    SaveZoneSelection(store_, wiring_.user(), catalogue_.ZoneList);
    wiring_.reloadCategory();
}

void ZonePanel::BtnSelectReturnClick() {
    HideEditingGrid();
    const std::size_t category = catalogue_.CheckCategory(catalogue_.CurrentCategory);
    wiring_.showInPictureGrid(BuildZoneCells(catalogue_, catalogue_.ZoneList[category]));
}

bool ZonePanel::SGSelfMouseDown(MouseButton button, int column, int row) {
    if (button != MouseButton::Left || column < 0 || row < 0) {
        return false;
    }
    if (!ToggleZoneMark(catalogue_, grid_.Cell(column, row))) {
        return false;
    }
    // Only this cell is repainted, by the view: the change count stays.
    selected_ = {column, row};
    return true;
}

void ZonePanel::JumpToSearchResult(std::size_t cell, const std::string& query) {
    selected_ = {static_cast<int>(cell % CellGrid::kColumns),
                 static_cast<int>(cell / CellGrid::kColumns)};
    searchText_ = query;
    ++focusRequests_;
    ++changes_;
}

std::optional<CellPaint> ZonePanel::SGSelfCellPaint(int column, int row) const {
    return PaintZoneGridCell(grid_.Cell(column, row),
                             CurrentCategoryMarks(catalogue_, catalogue_.ZoneMarks), searchText_);
}

}  // namespace kestrova
