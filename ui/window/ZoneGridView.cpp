/*
 * Shows the zone's editing grid over the picture grid while the zone is being edited, and turns
 * its viewport's mouse presses and wheel turns into zone state changes. Sync is called to draw the
 * state: it shows or hides the grid, covers the picture grid to match, and answers each new focus
 * request by moving to the zone's selected cell. Presses reach the state only inside handle_, and
 * a toggled cell is redrawn from the model's paint callback.
 */
#include "ui/window/ZoneGridView.h"

#include <QMouseEvent>
#include <QTableView>
#include <QWheelEvent>
#include <algorithm>

#include "ui/Fonts.h"
#include "ui/window/CellGridDelegate.h"
#include "ui/window/CellGridModel.h"
#include "ui/window/CellGrids.h"
#include "ui/window/PictureGridView.h"

namespace kestrova {

ZoneGridView::ZoneGridView(QWidget* parent, PictureGridView& pictureGrid, MainWindowState& state,
                           HandleEvent handle, std::function<void()> resized)
    : CellGridView(parent, "zoneGrid", std::move(resized)),
      pictureGrid_(pictureGrid),
      state_(state),
      handle_(std::move(handle)) {
    grid_->setFont(SongtiFont(13));
    grid_->hide();
    // The model reads its cells from SGSelf and asks the zone for each cell's paint as the cell is
    // drawn, so a redraw shows the zone's current marks.
    model_ = new CellGridModel(
        state_.Zone().SGSelf(),
        [this](int column, int row) { return state_.Zone().SGSelfCellPaint(column, row); }, this);
    grid_->setModel(model_);
    grid_->setItemDelegate(new CellGridDelegate(grid_));
}

void ZoneGridView::Sync() {
    if (zoneDrawn_.Moved(state_.Zone().Changes())) {
        const bool editing = state_.Zone().Editing();
        grid_->setVisible(editing);
        pictureGrid_.SetCovered(editing);
        grid_->viewport()->update();
    }
    // A counter rather than a flag: all requests made since the last Sync are answered by one move
    // to the selected cell.
    if (focusShown_ != state_.Zone().FocusRequests()) {
        focusShown_ = state_.Zone().FocusRequests();
        const ZonePanel::GridCell at = state_.Zone().SGSelfSelected();
        const QModelIndex cell = model_->index(at.row, at.column);
        grid_->setCurrentIndex(cell);
        grid_->scrollTo(cell);
        grid_->setFocus();
    }
}

bool ZoneGridView::Shown() const {
    return !grid_->isHidden();
}

bool ZoneGridView::ViewportEvent(QEvent* event) {
    switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick: {  // every press toggles, the second of a double too
            auto* mouse = static_cast<QMouseEvent*>(event);
            const QPoint at = mouse->position().toPoint();
            const int column = grid_->columnAt(at.x());
            // Outside the cells columnAt or rowAt gives -1, and the zone's handler receives those
            // values as they are.
            const int row = grid_->rowAt(at.y());
            using B = ZonePanel::MouseButton;
            const B button = mouse->button() == Qt::LeftButton    ? B::Left
                             : mouse->button() == Qt::RightButton ? B::Right
                                                                  : B::Middle;
            bool toggled = false;
            handle_([&] { toggled = state_.Zone().SGSelfMouseDown(button, column, row); });
            if (toggled) {
                const QModelIndex cell = model_->index(row, column);
                grid_->setCurrentIndex(cell);
                grid_->update(cell);
            }
            // Consumed, so the table's own selection handling does not see the press.
            return true;
        }
        case QEvent::Wheel: {
            // Towards the user: one row down per notch, the current row following; away: the
            // current row moves up, the view following it.
            auto* wheel = static_cast<QWheelEvent*>(event);
            const int steps = WheelRows(wheel_, *wheel, *grid_);
            if (steps < 0) {
                ScrollRows(*grid_, steps);
            }
            const QModelIndex current = grid_->currentIndex();
            // Example: current row 3 and steps -2 (towards the user) give row 5; with no current
            // cell the count starts at row 0, and the result stays within the model's rows.
            const int row = std::clamp((current.isValid() ? current.row() : 0) - steps, 0,
                                       std::max(0, model_->rowCount() - 1));
            const QModelIndex next = model_->index(row, current.isValid() ? current.column() : 0);
            if (steps != 0 && next.isValid()) {
                grid_->setCurrentIndex(next);
                if (steps > 0) {
                    grid_->scrollTo(next);
                }
            }
            return true;
        }
        default:
            return false;
    }
}

}  // namespace kestrova
