#include "ui/window/CellGrids.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QWheelEvent>
#include <cstdlib>

#include "presentation/WindowLayout.h"

namespace kestrova {

QTableView* MakeCellGrid(QWidget* parent) {
    auto* grid = new QTableView(parent);
    grid->horizontalHeader()->hide();
    grid->verticalHeader()->hide();
    grid->verticalHeader()->setDefaultSectionSize(kGridRowHeight);
    grid->setShowGrid(false);
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    grid->setSelectionMode(QAbstractItemView::NoSelection);
    grid->setFocusPolicy(Qt::NoFocus);
    return grid;
}

int WheelRows(WheelSteps& wheel, const QWheelEvent& event, const QTableView& grid) {
    return wheel.Rows(event.pixelDelta().y(), event.angleDelta().y(),
                      grid.verticalHeader()->defaultSectionSize());
}

void ScrollRows(QTableView& grid, int steps) {
    const auto action =
        steps < 0 ? QAbstractSlider::SliderSingleStepAdd : QAbstractSlider::SliderSingleStepSub;
    for (int i = 0; i < std::abs(steps); ++i) {
        grid.verticalScrollBar()->triggerAction(action);
    }
}

}  // namespace kestrova
