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
class PictureGridView;

// The zone's editing grid: in the picture grid's place while the user edits the selection,
// every press ticking or unticking a cell, the wheel moving the current cell.
class ZoneGridView : public QObject {
  public:
    ZoneGridView(QWidget* parent, PictureGridView& pictureGrid, MainWindowState& state,
                 HandleEvent handle, std::function<void()> resized);

    QWidget* Widget() const;
    void Sync();
    bool Shown() const;
    int Width() const;
    void SetColumnWidth(int width);
    // A turn of the wheel outside the grids, counted by the window's own steps.
    void ScrollFromOutside(WheelSteps& wheel, const QWheelEvent& event);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    bool ViewportEvent(QEvent* event);

    PictureGridView& pictureGrid_;
    MainWindowState& state_;
    HandleEvent handle_;
    std::function<void()> resized_;
    QTableView* grid_;
    CellGridModel* model_;
    WheelSteps wheel_;
    DrawnChanges zoneDrawn_;
    unsigned focusShown_ = 0;  // the zone's focus requests already answered
};

}  // namespace kestrova
