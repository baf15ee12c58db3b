/*
 * Reads, writes and extends the per-cell mark lists, treating an absent list or an out-of-range
 * cell as unmarked.
 */
#include "core/Marks.h"

namespace kestrova {

std::string_view MarkAt(const std::optional<TextList>& marks, std::size_t cell) {
    if (!marks || cell >= marks->size()) {
        return {};
    }
    return (*marks)[cell];
}

bool IsMarked(const std::optional<TextList>& marks, std::size_t cell) {
    return MarkAt(marks, cell) == kMarkTick;
}

void SetMark(std::optional<TextList>& marks, std::size_t cell, std::string_view value) {
    if (!marks || cell >= marks->size()) {
        return;
    }
    marks->set(cell, value);
}

void CoverCellsWithMarks(std::optional<TextList>& marks, std::size_t count) {
    if (!marks) {
        marks = TextList();
    }
    // Example: a list of 3 marks covered to 5 gets 2 empty texts appended.
    if (marks->size() < count) {
        marks->append_empty(count - marks->size());
    }
}

}  // namespace kestrova
