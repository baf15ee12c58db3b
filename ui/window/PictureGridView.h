#pragma once

#include <QObject>
#include <functional>

#include "presentation/MainWindowState.h"
#include "presentation/WheelSteps.h"
#include "ui/window/PanelView.h"

class QTableView;
class QWheelEvent;

namespace kestrova {

class CellGridModel;

// The picture grid: the category's cells four to a row, a click on a cell for its download,
// the hovered cell drawn lit, the wheel scrolling row by row.
class PictureGridView : public QObject {
  public:
    // resized: the grid's size changed, so the columns may have to follow.
    PictureGridView(QWidget* parent, MainWindowState& state, HandleEvent handle,
                    std::function<void()> resized);

    QWidget* Widget() const;
    // The zone's editing grid stands in the grid's place while the zone is edited.
    void SetCovered(bool covered);
    bool Covered() const;
    int Width() const;
    void SetColumnWidth(int width);
    // A turn of the wheel outside the grids, counted by the window's own steps.
    void ScrollFromOutside(WheelSteps& wheel, const QWheelEvent& event);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    bool ViewportEvent(QEvent* event);

    MainWindowState& state_;
    HandleEvent handle_;
    std::function<void()> resized_;
    QTableView* grid_;
    CellGridModel* model_;
    WheelSteps wheel_;
};

}  // namespace kestrova
