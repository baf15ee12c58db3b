#pragma once

#include <QObject>
#include <memory>

#include "presentation/MainWindowState.h"
#include "ui/window/PanelView.h"
#include "ui/window/StripView.h"

class QWidget;

namespace kestrova {

// The category bar's two strips on the picture tab: the category buttons, and over the grids
// the pager, which in zone mode holds the selection's buttons.
class CategoryBarView : public QObject {
  public:
    // The category buttons are made on categoryHost, the pager's on pagerHost; each is placed
    // by its own coordinates from the host's corner.
    CategoryBarView(QWidget* categoryHost, QWidget* pagerHost, MainWindowState& state,
                    HandleEvent handle);

    void Sync();

  private:
    void PagerClick(std::size_t button);

    MainWindowState& state_;
    HandleEvent handle_;
    std::unique_ptr<StripView> categories_;
    std::unique_ptr<StripView> pager_;
};

}  // namespace kestrova
