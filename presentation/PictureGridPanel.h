#pragma once

#include <optional>

#include "core/Catalogue.h"
#include "core/CellGrid.h"
#include "presentation/CellPainting.h"
#include "presentation/PictureDialogOpener.h"

namespace kestrova {

// The picture grid SGMain: what it shows (the whole category, a page or search results), the
// cell under the pointer, and the click that opens a picture's download dialog. The category's
// loads, the pager, the search and the change poll write its cells through GridToFill().
class PictureGridPanel {
  public:
    PictureGridPanel(Catalogue& catalogue, const PictureDialogOpener& dialog)
        : catalogue_(catalogue), dialog_(dialog) {}
    // The view listens to the grid by address.
    PictureGridPanel(const PictureGridPanel&) = delete;
    PictureGridPanel& operator=(const PictureGridPanel&) = delete;
    ~PictureGridPanel() = default;

    // Start-up: no cell under the pointer, the whole category shown.
    void StartUp();
    // The cell under the pointer (-1 on an axis past the last cell); true when it changed and
    // the whole grid is to be repainted.
    [[nodiscard]] bool SGMainMouseMove(int column, int row);
    enum class MouseButton { Left, Right, Middle };
    // A button released over a cell: the left one opens the picture's download dialog and
    // marks the cell once the dialog has closed.
    void SGMainMouseUp(MouseButton button, int column, int row);
    // How a cell is painted now, the pointer's cell included.
    [[nodiscard]] std::optional<CellPaint> SGMainCellPaint(int column, int row) const;

    static constexpr int kWholeCategory = 0;
    static constexpr int kSearchResults = 99;
    // What the grid shows from now on: 0 the whole category, n page n, 99 search results.
    void ShowsPage(int page) { shownPage_ = page; }

    const CellGrid& SGMain() const { return grid_; }
    int ShownPage() const { return shownPage_; }
    int HoverCol() const { return hoverCol_; }
    int HoverRow() const { return hoverRow_; }
    CellGrid& GridToFill() { return grid_; }

  private:
    Catalogue& catalogue_;
    const PictureDialogOpener& dialog_;
    CellGrid grid_;
    int shownPage_ = kWholeCategory;
    int hoverCol_ = -1;
    int hoverRow_ = -1;
};

}  // namespace kestrova
