#pragma once

#include <cstdint>

namespace kestrova {

// What crossed the server's connections so far, counted as the server reads and writes.
struct TrafficCount {
    std::uint64_t connections = 0;  // accepted
    std::uint64_t bytesReceived = 0;
    std::uint64_t bytesSent = 0;
    // TCP segments in both directions (handshakes, acknowledgements and closes included), as
    // the kernel counts them: of connections that ended when they ended, of open ones now.
    std::uint64_t segments = 0;
};

}  // namespace kestrova
