// What a search tells the grids: the picture grid shows the results, the zone grid jumps.
#include "core/CategoryViews.h"
#include "presentation/MainWindowState.h"

namespace kestrova {

namespace {

// Empties every cell of the grid and keeps its rows.
void ClearCells(CellGrid& grid) {
    TextList blanks;
    // One empty text per cell, RowCount() * kColumns in all, so the refill empties every cell
    // without adding or dropping rows; for example, 3 rows give three full rows of blanks.
    blanks.append_empty(static_cast<std::size_t>(grid.RowCount()) * CellGrid::kColumns);
    grid.Fill(std::move(blanks));
}

}  // namespace

// Builds the same wiring as SearchJumps::Grids, but from this window state's own frame, zone,
// grids and catalogue; every lambda captures this, so the returned Grids must not be used once
// this object is gone.
SearchPanel::Grids MainWindowState::SearchGrids() {
    using Tab = SearchPanel::Scope::Tab;
    return {
        .scope =
            [this] {
                const int active = frame.ActiveTab();
                // A tab that is neither the library tab nor the software tab gives Tab::Other, on
                // which the search stops before looking at any text.
                const Tab tab = active == WindowFramePanel::LibraryTab    ? Tab::Picture
                                : active == WindowFramePanel::SoftwareTab ? Tab::Software
                                                                          : Tab::Other;
                return SearchPanel::Scope{tab, zone.Editing()};
            },
        .currentCells = [this]() -> const TextList& {
            return catalogue.CellsOf(catalogue.CurrentCategory);
        },
        .searchStarted = [this] { pictureGrid.ShowsPage(PictureGridPanel::kSearchResults); },
        .clearPictureGrid = [this] { ClearCells(pictureGrid.GridToFill()); },
        .showInPictureGrid =
            [this](const TextList& results) { FillGrid(pictureGrid.GridToFill(), results); },
        .jumpInZoneGrid = [this](
                              std::size_t cell,
                              const std::string& query) { zone.JumpToSearchResult(cell, query); },
        .cellQueued = [this](std::size_t cell) { latestUploads.TickRowsOfCell(cell); },
    };
}

}  // namespace kestrova
