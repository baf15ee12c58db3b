/*
 * Sums the kernel's incoming and outgoing TCP segment counts for a socket, read through TCP_INFO.
 */
#include "tools/catalogue-server/TcpSegments.h"

#include <linux/tcp.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <cstddef>

namespace kestrova {

std::uint64_t TcpSegmentsOf(int socket) {
    tcp_info info{};
    socklen_t length = sizeof info;
    // A shorter record, one that ends before the counts, yields 0 like a failed call.
    if (getsockopt(socket, IPPROTO_TCP, TCP_INFO, &info, &length) != 0 ||
        length < offsetof(tcp_info, tcpi_segs_in) + sizeof info.tcpi_segs_in) {
        return 0;
    }
    return std::uint64_t{info.tcpi_segs_in} + info.tcpi_segs_out;
}

}  // namespace kestrova
