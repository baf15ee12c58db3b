#pragma once

#include <QTableView>

#include "presentation/WheelSteps.h"

class QWheelEvent;

namespace kestrova {

// What the picture grid and the zone's editing grid share: four columns of cells drawn by
// their delegate, rows of a fixed height, no headers, no selection, no focus by the mouse.
QTableView* MakeCellGrid(QWidget* parent);

// The rows a wheel turn over a grid scrolls: notches, or pixels for a fine wheel, added up.
int WheelRows(WheelSteps& wheel, const QWheelEvent& event, const QTableView& grid);

// Scrolls a grid by rows: a negative count goes down, towards the later rows.
void ScrollRows(QTableView& grid, int steps);

}  // namespace kestrova
