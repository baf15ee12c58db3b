/*
 * Carries out each step a search reports by forwarding it to one of the panels in Panels. The
 * scope comes from the frame's active tab and the zone panel's editing state, and the cells come
 * from the catalogue's current category. Grids() wraps these methods in lambdas that capture this,
 * so the search panel calls back into this object. Those lambdas must not be called after it is
 * destroyed.
 */
#include "presentation/SearchJumps.h"

#include "core/CategoryViews.h"

namespace kestrova {

SearchPanel::Scope SearchJumps::Scope() const {
    using Tab = SearchPanel::Scope::Tab;
    const int active = panels_.frame.ActiveTab();
    // Only the library tab maps to Tab::Picture and only the software tab to Tab::Software; any
    // other tab becomes Tab::Other, and BtnSearchClick then returns without reading a search box.
    const Tab tab = active == WindowFramePanel::LibraryTab    ? Tab::Picture
                    : active == WindowFramePanel::SoftwareTab ? Tab::Software
                                                              : Tab::Other;
    return SearchPanel::Scope{tab, panels_.zone.Editing()};
}

const TextList& SearchJumps::CurrentCells() const {
    return catalogue_.CellsOf(catalogue_.CurrentCategory);
}

void SearchJumps::SearchStarted() {
    // BtnSearchClick calls this before it checks the query, so the grid switches to its results
    // page even when the search box is blank.
    panels_.pictureGrid.ShowsPage(PictureGridPanel::kSearchResults);
}

void SearchJumps::ClearPictureGrid() {
    // Every cell emptied, the rows kept.
    CellGrid& grid = panels_.pictureGrid.GridToFill();
    TextList blanks;
    // The row count is widened to size_t before the multiplication, and the list holds exactly one
    // blank per cell: for example, 10 rows give 10 * kColumns empty texts, so Fill keeps the row
    // count.
    blanks.append_empty(static_cast<std::size_t>(grid.RowCount()) * CellGrid::kColumns);
    grid.Fill(std::move(blanks));
}

void SearchJumps::ShowInPictureGrid(const TextList& results) {
    FillGrid(panels_.pictureGrid.GridToFill(), results);
}

void SearchJumps::JumpInZoneGrid(std::size_t cell, const std::string& query) {
    panels_.zone.JumpToSearchResult(cell, query);
}

void SearchJumps::CellQueued(std::size_t cell) {
    panels_.latestUploads.TickRowsOfCell(cell);
}

SearchPanel::Grids SearchJumps::Grids() {
    return {
        .scope = [this] { return Scope(); },
        .currentCells = [this]() -> const TextList& { return CurrentCells(); },
        .searchStarted = [this] { SearchStarted(); },
        .clearPictureGrid = [this] { ClearPictureGrid(); },
        .showInPictureGrid = [this](const TextList& results) { ShowInPictureGrid(results); },
        .jumpInZoneGrid = [this](std::size_t cell,
                                 const std::string& query) { JumpInZoneGrid(cell, query); },
        .cellQueued = [this](std::size_t cell) { CellQueued(cell); },
    };
}

}  // namespace kestrova
