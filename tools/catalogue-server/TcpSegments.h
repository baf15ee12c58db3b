#pragma once

#include <cstdint>

namespace kestrova {

// The TCP segments the kernel has counted on a connected socket, both ways (handshake,
// acknowledgements and close included); 0 where it cannot say. Apart from the HTTP library,
// whose C library header declares an older TCP_INFO record without these counts.
std::uint64_t TcpSegmentsOf(int socket);

}  // namespace kestrova
