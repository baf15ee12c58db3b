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
// and is never recreated, resized or cleared afterwards, even when a later page brings more
// cells. A cell beyond the list's end therefore reads as unmarked, and a mark written for it
// is dropped: the lists keep the length of the first load, so such a cell's mark is not
// remembered. An absent list behaves as an empty one.

inline constexpr std::string_view kMarkTick = "\xA1\xCC";  // √

// The mark of the cell; "" for an absent list or a cell beyond its end.
std::string_view MarkAt(const std::optional<TextList>& marks, std::size_t cell);

bool IsMarked(const std::optional<TextList>& marks, std::size_t cell);

// Writes the mark of a cell within the list; does nothing for an absent list or a cell beyond
// its end.
void SetMark(std::optional<TextList>& marks, std::size_t cell, std::string_view value);

// Creates the list with `count` empty texts unless it already exists; an existing list is left
// exactly as it is.
void CreateMarksIfAbsent(std::optional<TextList>& marks, std::size_t count);

}  // namespace kestrova
