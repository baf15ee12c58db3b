#pragma once

#include <chrono>

#include "net/TransferWatch.h"

namespace kestrova::testing {

// A clock for the transport that runs `factor` times faster than the real one from the moment
// it is made: a bound of minutes passes in seconds, while the server's pauses stay real. So a
// server that trickles a byte every 50 ms trickles one every 5 s by this clock.
inline TransferClock FastClock(int factor) {
    const auto origin = std::chrono::steady_clock::now();
    return
        [origin, factor] { return origin + (std::chrono::steady_clock::now() - origin) * factor; };
}

}  // namespace kestrova::testing
