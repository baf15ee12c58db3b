/*
 * Tracks the cell under the pointer for hover painting and turns a left click on a picture cell
 * into the shared download dialog, then marks that picture in the current category's download
 * marks.
 */
#include "presentation/PictureGridPanel.h"

#include "core/Marks.h"

namespace kestrova {

void PictureGridPanel::StartUp() {
    hoverCol_ = -1;
    hoverRow_ = -1;
    shownPage_ = kWholeCategory;
}

bool PictureGridPanel::SGMainMouseMove(int column, int row) {
    // An unchanged cell returns false, so the view skips the whole-grid repaint.
    if (column == hoverCol_ && row == hoverRow_) {
        return false;
    }
    hoverCol_ = column;
    hoverRow_ = row;
    return true;
}

std::optional<CellPaint> PictureGridPanel::SGMainCellPaint(int column, int row) const {
    return PaintPictureGridCell(catalogue_, grid_, column, row,
                                column == hoverCol_ && row == hoverRow_);
}

void PictureGridPanel::SGMainMouseUp(MouseButton button, int column, int row) {
    if (button != MouseButton::Left || column < 0 || row < 0) {
        return;
    }
    const std::optional<CellPicture> picture = PictureOfCell(grid_.Cell(column, row));
    if (!picture) {
        return;
    }
    // Read before Open, so the mark goes to the category that was current at the click.
    const std::size_t category = catalogue_.CheckCategory(catalogue_.CurrentCategory);
    dialog_.Open(picture->content, picture->uploadTime);
    // Whatever closed the dialog, the picture counts as seen; a number that is no position of
    // the marks list marks nothing.
    if (picture->markPosition) {
        SetMark(catalogue_.DownloadMarks[category], *picture->markPosition, kMarkTick);
    }
}

}  // namespace kestrova
