/*
 * Stores the grid's texts as one flat list, with column and row mapped to the index row*4+column.
 * Fill replaces all texts and recomputes the row count between the listener's BeforeReset and
 * AfterReset calls. SetCell changes one text and reports it through CellChanged.
 */
#include "core/CellGrid.h"

#include <utility>

namespace kestrova {

template <typename Texts>
void CellGrid::FillFrom(Texts&& texts) {
    if (listener_) {
        listener_->BeforeReset();
    }
    cells_ = std::forward<Texts>(texts);
    const std::size_t n = cells_.size();
    // Ceiling division: 9 texts give 2 + 1 = 3 rows, and 8 give 2.
    const std::size_t rows = n / kColumns + (n % kColumns != 0 ? 1 : 0);
    // An empty fill still keeps one row.
    rows_ = rows < 1 ? 1 : static_cast<int>(rows);
    if (listener_) {
        listener_->AfterReset();
    }
}

void CellGrid::Fill(const TextList& texts) {
    FillFrom(texts);
}

void CellGrid::Fill(TextList&& texts) {
    FillFrom(std::move(texts));
}

std::string_view CellGrid::Cell(int column, int row) const {
    if (column < 0 || column >= kColumns || row < 0 || row >= rows_) {
        return {};
    }
    const std::size_t index = static_cast<std::size_t>(row) * kColumns + column;
    // The last row may be only partly filled; positions past the stored texts read as empty.
    return index < cells_.size() ? cells_[index] : std::string_view();
}

void CellGrid::SetCell(int column, int row, std::string_view text) {
    if (column < 0 || column >= kColumns || row < 0 || row >= rows_) {
        return;
    }
    const std::size_t index = static_cast<std::size_t>(row) * kColumns + column;
    // Padding with empty texts lets a write into a partly filled last row land at its index.
    while (cells_.size() <= index) {
        cells_.push_back({});
    }
    cells_.set(index, text);
    if (listener_) {
        listener_->CellChanged(column, row);
    }
}

}  // namespace kestrova
