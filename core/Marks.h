#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "platform/TextList.h"

namespace kestrova {

// A category's download marks and zone marks are lists of texts indexed by CellNumber: the
// tick for a marked cell, "" for an unmarked one.
//
// A list is created at the category's first successful page load, one empty text per record,
// and grows with every later load that brings more cells (new entries empty), so that every
// cell of the category can be marked and ticked; it never shrinks and is never cleared by a
// load, so the marks of the cells a load keeps survive it. A cell beyond the list's end (a
// record numbered past its category's size) reads as unmarked, and a mark written for it is
// dropped. An absent list behaves as an empty one.

inline constexpr std::string_view kMarkTick = "\xA1\xCC";  // √

// The mark of the cell; "" for an absent list or a cell beyond its end.
std::string_view MarkAt(const std::optional<TextList>& marks, std::size_t cell);

bool IsMarked(const std::optional<TextList>& marks, std::size_t cell);

// Writes the mark of a cell within the list; does nothing for an absent list or a cell beyond
// its end.
void SetMark(std::optional<TextList>& marks, std::size_t cell, std::string_view value);

// Makes the list cover `count` cells: creates it with `count` empty texts when absent, and
// appends empty texts to a shorter one; existing marks are kept and a longer list is left as
// it is.
void CoverCellsWithMarks(std::optional<TextList>& marks, std::size_t count);

}  // namespace kestrova
