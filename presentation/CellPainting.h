#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/Catalogue.h"
#include "core/CatalogueConstants.h"
#include "core/CellGrid.h"
#include "platform/TextList.h"

namespace kestrova {

// How one cell of the picture grid is painted, read back from its record text.
struct CellPaint {
    std::string text;  // GBK: the caption, or FileStem + "  " + Title
    Rgb colour{0, 0, 0};
    bool bold = false;
};

// Nothing for an empty cell or a text without a tab (left unpainted). A caption is red and
// bold; a picture is black when it holds no picture yet, else red when marked or hovered, else
// blue. A number that is no valid mark position reads as unmarked.
std::optional<CellPaint> PaintCell(std::string_view record, const std::optional<TextList>& marks,
                                   bool hovered);

// The current category's list of the given marks (download or zone marks), or an absent list
// while the categories are unknown. Never throws: painting cannot fail.
const std::optional<TextList>& CurrentCategoryMarks(
    const Catalogue& catalogue, const std::vector<std::optional<TextList>>& marksPerCategory);

// How the picture grid's cell at (column, row) is painted, against the current category's
// download marks (none while the categories are unknown). Never throws: painting cannot fail.
std::optional<CellPaint> PaintPictureGridCell(const Catalogue& catalogue, const CellGrid& grid,
                                              int column, int row, bool hovered);

// How a cell of the zone's editing grid is painted: nothing for an empty cell or a text
// without a tab; a caption gray; a picture black, red and bold when its zone mark is ticked,
// and red when its stem is the last zone query or its title holds it.
std::optional<CellPaint> PaintZoneGridCell(std::string_view record,
                                           const std::optional<TextList>& zoneMarks,
                                           std::string_view searchText);

// The picture a left-button release on a cell opens, or nothing for an empty cell, a text
// without a tab, a caption or a cell without a picture. A picture record without its time
// field throws ReadError.
struct CellPicture {
    std::string content;  // FileStem|Title|UploadTime
    std::string uploadTime;
    std::optional<std::size_t> markPosition;  // nothing when the number is no valid position
};
std::optional<CellPicture> PictureOfCell(std::string_view record);

}  // namespace kestrova
