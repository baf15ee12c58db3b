#pragma once

#include <QObject>

#include "presentation/MainWindowState.h"
#include "ui/window/PanelView.h"

class QFrame;
class QLabel;
class QTreeView;

namespace kestrova {

class RowListModel;

// The latest uploads beside the grids: a heading, and the list whose click opens a picture's
// download.
class LatestUploadsView : public QObject {
  public:
    LatestUploadsView(QWidget* parent, MainWindowState& state, HandleEvent handle);

    // The silver column the heading and the list stand in.
    QFrame* Widget() const { return column_; }
    void Sync();

  private:
    MainWindowState& state_;
    HandleEvent handle_;
    QFrame* column_;
    QLabel* heading_;
    QTreeView* list_;
    RowListModel* model_;
    DrawnChanges frameDrawn_;
};

}  // namespace kestrova
