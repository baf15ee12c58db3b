// The picture grid's pointer: hover tracking and the click that opens a download.
#include "core/Marks.h"
#include "presentation/CellPainting.h"
#include "presentation/MainWindowState.h"

namespace kestrova {

bool MainWindowState::SGMainMouseMove(int column, int row) {
    if (column == HoverCol && row == HoverRow) {
        return false;
    }
    HoverCol = column;
    HoverRow = row;
    return true;
}

std::optional<CellPaint> MainWindowState::SGMainCellPaint(int column, int row) const {
    return PaintPictureGridCell(catalogue, SGMain, column, row,
                                column == HoverCol && row == HoverRow);
}

void MainWindowState::SGMainMouseUp(MouseButton button, int column, int row) {
    if (button != MouseButton::Left || column < 0 || row < 0) {
        return;
    }
    const std::optional<CellPicture> picture = PictureOfCell(SGMain.Cell(column, row));
    if (!picture) {
        return;
    }
    const std::size_t category = catalogue.CheckCategory(catalogue.CurrentCategory);
    pictureDialog.Open(picture->content, picture->uploadTime);
    // Whatever closed the dialog, the picture counts as seen; a number that is no position of
    // the marks list marks nothing.
    if (picture->markPosition) {
        SetMark(catalogue.DownloadMarks[category], *picture->markPosition, kMarkTick);
    }
}

}  // namespace kestrova
