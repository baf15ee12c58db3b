#pragma once

#include <cstdint>
#include <string_view>

#include "core/Catalogue.h"
#include "core/CellGrid.h"
#include "core/RowList.h"
#include "platform/TextList.h"

namespace kestrova {

// A fill leaves at most this many rows in the latest-uploads list: rows are inserted while it
// holds 45 or fewer.
inline constexpr std::size_t kTopListFillLimit = 45;

// Puts a list of cell texts into a grid, four to a row (an empty list leaves one empty row).
inline void FillGrid(CellGrid& grid, const TextList& texts) {
    grid.Fill(texts);
}

// The two lists that show a category's latest uploads: the library tab's TopList, kept in
// insertion order, and the software tab's ListMain, kept sorted by its sort column.
struct RecentListViews {
    RowList& TopList;
    RowList& ListMain;
    int ListMainSortColumn;
};

// Fills both lists from the current category's RecentList (see FillRecentLists in the
// catalogue views). Outside zone mode every non-empty entry gives a pair of rows; in zone mode
// only the chosen pictures that occur in the list do, one pair per chosen stem. An entry that
// is not a number or names no cell ends the fill with a ReadError; the rows made so far stay.
void FillRecentLists(const Catalogue& catalogue, bool zoneMode, RecentListViews views);

// The entry at a signed position of a list, checked: a negative position or one past the end
// throws ReadError("List index out of bounds (position)").
std::string_view EntryAt(const TextList& list, std::int64_t position);

// The row layout both lists share, for the record of a cell; number is sub-item 2 as given.
ListRow MakeRow(std::string_view record, std::string_view mark, std::string_view number);

}  // namespace kestrova
