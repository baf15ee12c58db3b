#pragma once

#include <chrono>
#include <cstddef>

namespace kestrova {

// How often a transfer's progress may reach the window.
inline constexpr std::chrono::milliseconds kProgressInterval{50};

// Picks which progress reports of one transfer go on to the window. The bar need not follow
// every chunk: a few updates a second keep the queue of GUI events short during a large
// download. One per transfer, used on the transfer's thread; the time is passed in so that
// tests need no clock.
class ProgressThrottle {
  public:
    using TimePoint = std::chrono::steady_clock::time_point;

    explicit ProgressThrottle(std::chrono::milliseconds interval = kProgressInterval)
        : interval_(interval) {}

    // True when the report of received bytes (of total, 0 when no length was announced) that
    // arrives at now is to be shown.
    bool ShouldShow(TimePoint now, std::size_t received, std::size_t total);

  private:
    std::chrono::milliseconds interval_;
    TimePoint lastShown_{};
};

}  // namespace kestrova
