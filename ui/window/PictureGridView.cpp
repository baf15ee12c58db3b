/*
 * Fills the picture grid with a cell model that reads the state's picture-grid panel, and routes
 * the grid viewport's mouse and wheel events to that panel. Hover moves go straight to the panel
 * and repaint only when it reports a change. Button releases run the mouse-up handler through the
 * handle callback, which then lets every view draw. Wheel turns scroll by whole rows here, with no
 * handler call.
 */
#include "ui/window/PictureGridView.h"

#include <QMouseEvent>
#include <QTableView>
#include <QWheelEvent>

#include "ui/Fonts.h"
#include "ui/window/CellGridDelegate.h"
#include "ui/window/CellGridModel.h"
#include "ui/window/CellGrids.h"
#include "ui/window/ScrollAnchor.h"

namespace kestrova {

PictureGridView::PictureGridView(QWidget* parent, MainWindowState& state, HandleEvent handle,
                                 std::function<void()> resized)
    : CellGridView(parent, "pictureGrid", std::move(resized)),
      state_(state),
      handle_(std::move(handle)) {
    grid_->setFont(SongtiFont(12));
    model_ = new CellGridModel(
        state_.PictureGrid().SGMain(),
        [this](int column, int row) { return state_.PictureGrid().SGMainCellPaint(column, row); },
        this);
    grid_->setModel(model_);
    new ScrollAnchor(grid_);
    grid_->setItemDelegate(new CellGridDelegate(grid_));
    grid_->setMouseTracking(true);
}

void PictureGridView::SetCovered(bool covered) {
    // Covered reads the hidden flag back, so the grid's visibility is the only record of whether
    // it is covered.
    grid_->setVisible(!covered);
}

bool PictureGridView::Covered() const {
    return grid_->isHidden();
}

bool PictureGridView::ViewportEvent(QEvent* event) {
    switch (event->type()) {
        case QEvent::MouseMove: {
            const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
            // columnAt and rowAt give -1 for a point outside any cell, and the handler receives
            // those values unchanged.
            const int column = grid_->columnAt(at.x());
            const int row = grid_->rowAt(at.y());
            if (state_.PictureGrid().SGMainMouseMove(column, row)) {
                grid_->viewport()->update();
            }
            // False leaves the move to the table as well, so its own hover handling still runs.
            return false;
        }
        case QEvent::MouseButtonRelease: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            const QPoint at = mouse->position().toPoint();
            const int column = grid_->columnAt(at.x());
            const int row = grid_->rowAt(at.y());
            using B = PictureGridPanel::MouseButton;
            // Only left and right are told apart; any other button, extra ones included, counts as
            // Middle.
            const B button = mouse->button() == Qt::LeftButton    ? B::Left
                             : mouse->button() == Qt::RightButton ? B::Right
                                                                  : B::Middle;
            handle_([&] { state_.PictureGrid().SGMainMouseUp(button, column, row); });
            // The viewport is redrawn after every release, whether or not the handler changed
            // anything.
            grid_->viewport()->update();
            return true;
        }
        case QEvent::Wheel: {
            // Towards the user: one row down per notch; away: one row up. Touchpads and fine
            // wheels add up to notches, or to rows where they report pixels.
            auto* wheel = static_cast<QWheelEvent*>(event);
            ScrollRows(*grid_, WheelRows(wheel_, *wheel, *grid_));
            return true;
        }
        default:
            return false;
    }
}

}  // namespace kestrova
