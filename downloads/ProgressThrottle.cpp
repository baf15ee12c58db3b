#include "downloads/ProgressThrottle.h"

namespace kestrova {

bool ProgressThrottle::ShouldShow(TimePoint now, std::size_t received, std::size_t total) {
    // The report that reaches the announced length always shows, so a bar that has one ends
    // full; after it (a body longer than announced) the interval holds again. Without a
    // length there is no such report, and the interval alone decides.
    const bool reachesLength = total > 0 && received >= total && !lengthReached_;
    if (!reachesLength && lastShown_ && now - *lastShown_ < interval_) {
        return false;
    }
    lengthReached_ = lengthReached_ || reachesLength;
    lastShown_ = now;
    return true;
}

}  // namespace kestrova
