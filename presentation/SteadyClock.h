#pragma once

#include <chrono>
#include <cstdint>

#include "presentation/Ports.h"

namespace kestrova {

// The program's millisecond tick counter: the monotonic clock, which never jumps when the
// wall clock is set, so an elapsed time is never negative.
class SteadyClock : public ClockPort {
  public:
    std::int64_t TickMs() const override {
        using namespace std::chrono;
        return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
    }
};

}  // namespace kestrova
