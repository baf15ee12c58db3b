#pragma once

#include <cstdint>
#include <functional>

#include "core/Catalogue.h"
#include "core/FeedValidators.h"
#include "net/Fetch.h"
#include "presentation/LatestUploadsPanel.h"
#include "presentation/PictureGridPanel.h"
#include "presentation/Ports.h"
#include "presentation/WindowFramePanel.h"
#include "presentation/ZonePanel.h"

namespace kestrova {

// Loading a category's documents and reloading the current category behind the busy popup:
// the feed's time in the status bar, both lists and the picture grid (the category's cells, or
// the zone's chosen pictures in zone mode); and "立即刷新" with its 15-second lock.
class CategoryReload {
  public:
    struct Ports {
        ProgramLifetime& lifetime;
        MessagePort& messages;
        BusyPopupPort& busyPopup;
        TimerPort& refreshLimit;  // TimerRefreshLimit, the manual-refresh lock
    };
    struct Panels {
        WindowFramePanel& frame;
        LatestUploadsPanel& latestUploads;
        PictureGridPanel& pictureGrid;
        const ZonePanel& zone;
    };

    // `failover` gives the servers a fetch starts at; `feedValidators` is the poll's memory of
    // the feed the catalogue holds, which a load renews.
    CategoryReload(Catalogue& catalogue, std::function<FailoverContext()> failover,
                   FeedValidatorMemory& feedValidators, Ports ports, Panels panels)
        : catalogue_(catalogue),
          failover_(std::move(failover)),
          feedValidators_(feedValidators),
          ports_(ports),
          panels_(panels) {}
    ~CategoryReload() = default;
    CategoryReload(const CategoryReload&) = delete;
    CategoryReload& operator=(const CategoryReload&) = delete;

    // Loads a category's documents and shows the feed's time in status panel 0.
    void LoadCategoryStep(std::int64_t category);
    // Reloads the current category behind the busy popup and refills the lists and the grid.
    void ReloadCategory();
    void BtnRefreshClick();  // both "立即刷新" buttons
    void TimerRefreshLimitTimer();

  private:
    Catalogue& catalogue_;
    std::function<FailoverContext()> failover_;
    FeedValidatorMemory& feedValidators_;
    Ports ports_;
    Panels panels_;
};

}  // namespace kestrova
