#pragma once

#include <functional>

#include "presentation/MainWindowState.h"
#include "ui/window/CellGrids.h"
#include "ui/window/PanelView.h"

namespace kestrova {

class CellGridModel;
class PictureGridView;

// The zone's editing grid: in the picture grid's place while the user edits the selection,
// every press ticking or unticking a cell, the wheel moving the current cell.
class ZoneGridView : public CellGridView {
  public:
    ZoneGridView(QWidget* parent, PictureGridView& pictureGrid, MainWindowState& state,
                 HandleEvent handle, std::function<void()> resized);

    void Sync();
    bool Shown() const;

  private:
    bool ViewportEvent(QEvent* event) override;

    PictureGridView& pictureGrid_;
    MainWindowState& state_;
    HandleEvent handle_;
    CellGridModel* model_;
    DrawnChanges zoneDrawn_;
    unsigned focusShown_ = 0;  // the zone's focus requests already answered
};

}  // namespace kestrova
