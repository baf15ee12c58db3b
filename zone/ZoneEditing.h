#pragma once

#include <string_view>

#include "core/Catalogue.h"

namespace kestrova {

// The editing grid's rules over the current category's zone marks (one text per CellNumber,
// the tick for a chosen cell) and its selection (ZoneList). The marks are what is being
// edited; they become the selection only when it is submitted.

// "增减我的图片": every mark emptied, then the cell of each stem of the selection ticked, in
// order, through one index of the category. A stem that names no cell ends the ticking there,
// silently: the stems before it stay ticked.
void MarkZoneSelection(Catalogue& catalogue);

// "提交修改": the selection becomes the stems of the ticked cells, in cell order, whatever the
// order they were ticked in.
void TakeZoneMarks(Catalogue& catalogue);

// "全部清除" and the select-all handler: every mark emptied or ticked.
void ClearZoneMarks(Catalogue& catalogue);
void TickAllZoneMarks(Catalogue& catalogue);

// A left press on a cell of the editing grid: a picture cell's mark flips; an empty or caption
// cell changes nothing. True when a mark changed.
bool ToggleZoneMark(Catalogue& catalogue, std::string_view cellText);

}  // namespace kestrova
