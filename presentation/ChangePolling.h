#pragma once

#include <cstdint>
#include <functional>

#include "core/Catalogue.h"
#include "core/FeedValidators.h"
#include "net/Fetch.h"
#include "presentation/ArrivalNotices.h"
#include "presentation/DownloadQueuePanel.h"
#include "presentation/LatestUploadsPanel.h"
#include "presentation/OptionBoxesPanel.h"
#include "presentation/PictureGridPanel.h"
#include "presentation/Ports.h"
#include "presentation/WindowFramePanel.h"
#include "presentation/ZonePanel.h"

namespace kestrova {

// The five-second change poll: fetches the current category's change feed, then merges its
// change list into the cells, the picture grid and both lists, reloads the category, or does
// nothing, as core/ChangePoll.h decides. The fetch asks whether the feed the catalogue holds
// changed (core/FeedValidators.h); a 304 is nothing to do. New arrivals ring, queue and
// announce as the option boxes and the queue's auto-download say.
class ChangePolling {
  public:
    struct Ports {
        ProgramLifetime& lifetime;
        SoundPort& sound;
    };
    struct Panels {
        const OptionBoxesPanel& options;
        const ZonePanel& zone;
        PictureGridPanel& pictureGrid;
        LatestUploadsPanel& latestUploads;
        DownloadQueuePanel& queue;
        ArrivalNotices& notices;
        WindowFramePanel& frame;
    };

    // `failover` gives the servers a fetch starts at; `feedValidators` is the memory of the
    // feed the catalogue holds, shared with the category's loads; `reloadCategory` is the
    // window's reload behind the busy popup.
    ChangePolling(Catalogue& catalogue, std::function<FailoverContext()> failover,
                  FeedValidatorMemory& feedValidators, std::function<void()> reloadCategory,
                  Ports ports, Panels panels)
        : catalogue_(catalogue),
          failover_(std::move(failover)),
          feedValidators_(feedValidators),
          reloadCategory_(std::move(reloadCategory)),
          ports_(ports),
          panels_(panels) {}
    ~ChangePolling() = default;
    ChangePolling(const ChangePolling&) = delete;
    ChangePolling& operator=(const ChangePolling&) = delete;

    // Every 5,000 ms.
    void Timer1Timer();
    // Applies a change list to a category's cells, the picture grid and both lists.
    void MergeChanges(std::int64_t category, const TextList& changes);

  private:
    Catalogue& catalogue_;
    std::function<FailoverContext()> failover_;
    FeedValidatorMemory& feedValidators_;
    std::function<void()> reloadCategory_;
    Ports ports_;
    Panels panels_;
};

}  // namespace kestrova
