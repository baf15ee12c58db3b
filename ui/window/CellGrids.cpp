/*
 * Shared set-up for the cell grids: a header-less, selection-less QTableView with fixed row
 * heights, whose resizes are reported to a callback and whose viewport events go to a subclass
 * through ViewportEvent. WheelRows and ScrollRows turn wheel turns into whole-row scrolling, for
 * turns over a grid and outside it alike.
 */
#include "ui/window/CellGrids.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QWheelEvent>
#include <cstdlib>

#include "presentation/WindowLayout.h"
#include "ui/window/PanelView.h"

namespace kestrova {

int WheelRows(WheelSteps& wheel, const QWheelEvent& event, const QTableView& grid) {
    // The pixel delta, the angle delta and the row height are handed to WheelSteps, which adds
    // them up and returns whole rows.
    return wheel.Rows(event.pixelDelta().y(), event.angleDelta().y(),
                      grid.verticalHeader()->defaultSectionSize());
}

void ScrollRows(QTableView& grid, int steps) {
    // A negative count scrolls down; because the grid scrolls per item, each single step is one
    // row.
    const auto action =
        steps < 0 ? QAbstractSlider::SliderSingleStepAdd : QAbstractSlider::SliderSingleStepSub;
    for (int i = 0; i < std::abs(steps); ++i) {
        grid.verticalScrollBar()->triggerAction(action);
    }
}

CellGridView::CellGridView(QWidget* parent, const char* role, std::function<void()> resized)
    : QObject(parent), grid_(Named(new QTableView(parent), role)), resized_(std::move(resized)) {
    grid_->horizontalHeader()->hide();
    grid_->verticalHeader()->hide();
    grid_->verticalHeader()->setDefaultSectionSize(kGridRowHeight);
    grid_->setShowGrid(false);
    grid_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid_->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    grid_->setSelectionMode(QAbstractItemView::NoSelection);
    grid_->setFocusPolicy(Qt::NoFocus);
    grid_->installEventFilter(this);
    grid_->viewport()->installEventFilter(this);
}

void CellGridView::SetColumnWidth(int width) {
    // Four columns, the same count the grid model reports, all set to the same width.
    for (int c = 0; c < 4; ++c) {
        grid_->setColumnWidth(c, width);
    }
}

void CellGridView::ScrollFromOutside(WheelSteps& wheel, const QWheelEvent& event) {
    const int steps = WheelRows(wheel, event, *grid_);
    // The wheel still counts the turn either way, but only a negative count, which ScrollRows
    // takes downwards, scrolls the grid.
    if (steps < 0) {
        ScrollRows(*grid_, steps);
    }
}

bool CellGridView::eventFilter(QObject* watched, QEvent* event) {
    if (watched == grid_->viewport()) {
        // Every viewport event goes to the subclass, which alone decides whether it stops there.
        return ViewportEvent(event);
    }
    // The resize is reported and then let through, so the table still handles its own resize.
    if (watched == grid_ && event->type() == QEvent::Resize && resized_) {
        resized_();
    }
    return false;
}

}  // namespace kestrova
