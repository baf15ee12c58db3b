#pragma once

#include <chrono>
#include <cstddef>
#include <optional>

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
    // arrives at now is to be shown: the first report, then at most one per interval, plus
    // the one that reaches the announced length. The job's end is not a report: its caller
    // resets the bar itself.
    bool ShouldShow(TimePoint now, std::size_t received, std::size_t total);

  private:
    std::chrono::milliseconds interval_;
    std::optional<TimePoint> lastShown_;
    bool lengthReached_ = false;
};

}  // namespace kestrova
