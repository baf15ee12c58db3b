#pragma once

#include <cstddef>
#include <string_view>

#include "platform/TextList.h"

namespace kestrova {

// A four-column grid of cell texts (the picture grid and the zone grid). A cell holds nothing
// or one record text; the grid keeps no other data. The i-th text of a fill stands at column
// i mod 4 of row i div 4, and a fill of n texts gives ceil(n / 4) rows, at least one.
class CellGrid {
  public:
    static constexpr int kColumns = 4;

    // Told when the grid's contents change, so a view can follow without polling.
    class Listener {
      public:
        Listener() = default;
        // A listener is registered by address: a copy would be one the list never tells.
        Listener(const Listener&) = delete;
        Listener& operator=(const Listener&) = delete;
        virtual ~Listener() = default;
        virtual void BeforeReset() = 0;
        virtual void AfterReset() = 0;
        virtual void CellChanged(int column, int row) = 0;
    };

    void Fill(const TextList& texts);
    void Fill(TextList&& texts);

    int RowCount() const { return rows_; }
    std::size_t TextCount() const { return cells_.size(); }
    // "" for an empty cell or a position outside the grid.
    std::string_view Cell(int column, int row) const;
    // Rewrites one cell in place; a position outside the grid is ignored.
    void SetCell(int column, int row, std::string_view text);

    // Listening reads the grid, it does not change it: a view may listen to a grid it may not
    // write.
    void SetListener(Listener* listener) const { listener_ = listener; }

  private:
    template <typename Texts>
    void FillFrom(Texts&& texts);

    TextList cells_;
    int rows_ = 1;
    mutable Listener* listener_ = nullptr;
};

}  // namespace kestrova
