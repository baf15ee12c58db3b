// The search boxes of both tabs: the picture grid, the software tab's result list and the zone
// grid's jump.
#include <limits>
#include <vector>

#include "core/CategoryViews.h"
#include "core/CellRecord.h"
#include "core/ChangePoll.h"
#include "core/Search.h"
#include "core/Texts.h"
#include "presentation/MainWindowState.h"

namespace kestrova {

namespace {

// Empties every cell of the grid and keeps its rows.
void ClearCells(CellGrid& grid) {
    TextList blanks;
    blanks.append_empty(static_cast<std::size_t>(grid.RowCount()) * CellGrid::kColumns);
    grid.Fill(std::move(blanks));
}

}  // namespace

void MainWindowState::BtnSearchClick() {
    ShownPage = 99;
    std::string_view box;
    if (ActiveTab == LibraryTab) {
        box = Edit1Text;
    } else if (ActiveTab == SoftwareTab) {
        box = Edit2Text;
    } else {
        return;
    }
    const std::string query(TrimBlanks(box));
    if (query.empty()) {
        return;
    }
    const TextList& cells = catalogue.CellsOf(catalogue.CurrentCategory);
    // The zone grid shows the whole category, so while it is in use the search jumps to the first
    // match there. It lies on the picture tab; a search made on the software tab, where the zone
    // grid cannot be seen, lists every match instead.
    const bool jumpInZoneGrid = zoneGridVisible && ActiveTab == LibraryTab;
    const std::vector<std::size_t> found =
        SearchRecords(cells, query, jumpInZoneGrid ? 1 : std::numeric_limits<std::size_t>::max());
    if (found.empty()) {
        ports_.messages.ShowMessage(texts::kNoSearchResults);
        return;
    }
    if (jumpInZoneGrid) {
        SGSelfSelected = {static_cast<int>(found[0] % CellGrid::kColumns),
                          static_cast<int>(found[0] / CellGrid::kColumns)};
        ZoneSearchText = query;
        ++zoneGridFocusRequests;
    }
    TextList results;
    for (const std::size_t i : found) {
        results.push_back(cells[i]);
    }
    ClearCells(SGMain);
    if (ActiveTab == LibraryTab) {
        FillGrid(SGMain, std::move(results));
    } else {
        FillSoftSearchList(results);
    }
}

void MainWindowState::Edit1KeyDown(int key) {
    if (key == kEnterKey) {
        BtnSearchClick();
    }
}

void MainWindowState::FillSoftSearchList(const TextList& results) {
    RowList::Batch hold(SoftSearchList);
    SoftSearchList.Clear();
    SoftSearchListSelected.reset();
    if (results.empty() || TrimBlanks(results[0]).empty()) {
        return;
    }
    // Rows are gathered and placed at once; a record that cannot be read ends the fill with
    // its error, the rows made before it kept.
    RowList rows;
    try {
        for (std::size_t i = 0; i < results.size(); ++i) {
            const std::string_view record = results[i];
            if (TrimBlanks(record).empty() || record.find('|') == std::string_view::npos) {
                continue;
            }
            const PictureFields fields = ReadPictureFields(record);
            if (HasNoPicture(fields)) {
                continue;
            }
            // Sub-item 0 holds the CellNumber.
            rows.Append(rows.AddTexts(RowCaption(fields.FileStem, fields.Title),
                                      RecordNumberText(record), {}),
                        {});
        }
    } catch (...) {
        SoftSearchList.Assign(std::move(rows));
        throw;
    }
    SoftSearchList.Assign(std::move(rows));
    if (SoftSearchList.size() > 0) {
        SoftSearchListSelected = 0;
    }
}

}  // namespace kestrova
