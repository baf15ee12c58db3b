#include "downloads/ProgressThrottle.h"

namespace kestrova {

bool ProgressThrottle::ShouldShow(TimePoint now, std::size_t received, std::size_t total) {
    if (now - lastShown_ < interval_ && received < total) {
        return false;
    }
    lastShown_ = now;
    return true;
}

}  // namespace kestrova
