#pragma once

#include <functional>

#include "presentation/MainWindowState.h"
#include "ui/window/CellGrids.h"
#include "ui/window/PanelView.h"

namespace kestrova {

class CellGridModel;

// The picture grid: the category's cells four to a row, a click on a cell for its download,
// the hovered cell drawn lit, the wheel scrolling row by row.
class PictureGridView : public CellGridView {
  public:
    // resized: the grid's size changed, so the columns may have to follow.
    PictureGridView(QWidget* parent, MainWindowState& state, HandleEvent handle,
                    std::function<void()> resized);

    // The zone's editing grid stands in the grid's place while the zone is edited.
    void SetCovered(bool covered);
    bool Covered() const;

  private:
    bool ViewportEvent(QEvent* event) override;

    MainWindowState& state_;
    HandleEvent handle_;
    CellGridModel* model_;
};

}  // namespace kestrova
