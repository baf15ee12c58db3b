#pragma once

#include <QObject>
#include <QTableView>
#include <functional>

#include "presentation/WheelSteps.h"

class QWheelEvent;

namespace kestrova {

// The rows a wheel turn over a grid scrolls: notches, or pixels for a fine wheel, added up.
int WheelRows(WheelSteps& wheel, const QWheelEvent& event, const QTableView& grid);

// Scrolls a grid by rows: a negative count goes down, towards the later rows.
void ScrollRows(QTableView& grid, int steps);

// What the picture grid and the zone's editing grid share: four columns of cells drawn by
// their delegate, rows of a fixed height, no headers, no selection, no focus by the mouse; the
// window told when the grid's size changes, and the viewport's events handed to the view.
class CellGridView : public QObject {
  public:
    QWidget* Widget() const { return grid_; }
    int Width() const { return grid_->width(); }
    void SetColumnWidth(int width);
    // A turn of the wheel outside the grids, counted by the window's own steps: only a turn
    // towards the user scrolls from there.
    void ScrollFromOutside(WheelSteps& wheel, const QWheelEvent& event);

  protected:
    // resized: the grid's size changed, so the columns may have to follow.
    CellGridView(QWidget* parent, const char* role, std::function<void()> resized);

    bool eventFilter(QObject* watched, QEvent* event) override;
    // An event of the grid's viewport; true when it goes no further.
    virtual bool ViewportEvent(QEvent* event) = 0;

    QTableView* const grid_;
    WheelSteps wheel_;  // turns over the grid itself

  private:
    std::function<void()> resized_;
};

}  // namespace kestrova
