#pragma once

#include <QObject>
#include <array>

#include "presentation/MainWindowState.h"
#include "ui/window/PanelView.h"

class QLabel;
class QProgressBar;
class QStatusBar;
class QWidget;

namespace kestrova {

// The status bar: the feed's last update, the server in use, the queue's state and the
// download's progress, each panel of a fixed width.
class StatusBarView {
  public:
    StatusBarView(QWidget* window, MainWindowState& state);

    QStatusBar* Widget() const { return bar_; }
    void Sync();

  private:
    MainWindowState& state_;
    QStatusBar* bar_;
    std::array<QLabel*, 3> texts_{};
    QProgressBar* progress_;
    DrawnChanges frameDrawn_;
    DrawnChanges queueDrawn_;
};

}  // namespace kestrova
