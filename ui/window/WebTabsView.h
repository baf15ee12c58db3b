#pragma once

#include <QObject>
#include <array>
#include <functional>

#include "presentation/MainWindowState.h"
#include "ui/window/PanelView.h"

class QTabWidget;
class QWidget;

namespace kestrova {

// The web-page tabs after the two catalogue tabs, hidden until the start-up names them, and
// the place of the 1 x 1 pixel counter browser; the browsers themselves are made in these
// places by the web-browsers port. A right button inside pages 1 to 5 goes no further, so
// those pages show no menu.
class WebTabsView : public QObject {
  public:
    // newTabSheet makes a page inside the tab row, as the window's other pages are made.
    WebTabsView(QTabWidget* tabs, const std::function<QWidget*()>& newTabSheet,
                QWidget* counterParent, MainWindowState& state);

    // 0 the counter browser's place, 1 to 6 the pages'.
    const std::array<QWidget*, 7>& BrowserHosts() const { return hosts_; }
    void Sync();

  private:
    QTabWidget* tabs_;
    MainWindowState& state_;
    std::array<QWidget*, 7> hosts_{};
    DrawnChanges pagesDrawn_;
};

}  // namespace kestrova
