#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/TemporaryFolder.h"

namespace kestrova::testing {

// What a raw client got back for one request: the bytes as they came, split into the parts
// of an HTTP response when they hold one.
struct RawReply {
    std::string bytes;
    bool closedByServer = false;                 // end of stream seen (rather than our time-out)
    std::chrono::milliseconds elapsed{0};        // from sending the request to the end of stream
    int status = 0;                              // 0 when no status line arrived
    std::map<std::string, std::string> headers;  // names in lower case
    std::string body;
    // Each read as it came: the time since the request was sent and how many bytes had come
    // in all by then.
    std::vector<std::pair<std::chrono::milliseconds, std::size_t>> arrivals;

    bool HasHeader(const std::string& lowerName) const { return headers.count(lowerName) > 0; }
    std::string Header(const std::string& lowerName) const;
};

// Request bytes sent on a fresh connection to 127.0.0.1:port, whose answer the test reads as
// it comes: so it can wait until a given part has arrived. Throws when no connection is made.
class RawConnection {
  public:
    RawConnection(std::uint16_t port, const std::string& request);
    ~RawConnection();
    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;

    // Sends more request bytes on the same connection.
    void Send(const std::string& request);
    // Reads what arrives within wait; false once the server has closed the connection.
    bool Receive(std::chrono::milliseconds wait);
    // Reads until `count` complete answers have come (each with its Content-Length of body,
    // none after a 304), the server closes the connection or the timeout passes; returns the
    // answers that came whole, taken apart.
    std::vector<RawReply> ReceiveAnswers(std::size_t count, std::chrono::milliseconds timeout);
    bool closedByServer() const { return closedByServer_; }
    // Everything received so far.
    const std::string& bytes() const { return bytes_; }
    // Reads until the server closes the connection or timeout has passed since the request was
    // sent, and takes the reply apart.
    RawReply Finish(std::chrono::milliseconds timeout);

  private:
    int socket_;
    std::chrono::steady_clock::time_point start_;
    std::string bytes_;
    bool closedByServer_ = false;
    // When each read came (since the request) and the bytes received by then.
    std::vector<std::pair<std::chrono::milliseconds, std::size_t>> arrivals_;
};

// Sends request bytes on a fresh connection to 127.0.0.1:port and reads until the server
// closes the connection or the timeout passes.
RawReply SendRaw(std::uint16_t port, const std::string& request,
                 std::chrono::milliseconds timeout = std::chrono::seconds(5));

// A request in the client's shape: "<method> <target> HTTP/1.1" with Host, "Connection:
// close" (so the server ends the connection after its answer, and a reply is read to its end)
// and the extra header lines (each ending in CR LF).
std::string RequestText(std::uint16_t port, const std::string& method, const std::string& target,
                        const std::string& extraHeaders = "");
// Sends such a request and reads the reply, as SendRaw does.
RawReply Request(std::uint16_t port, const std::string& method, const std::string& target,
                 const std::string& extraHeaders = "",
                 std::chrono::milliseconds timeout = std::chrono::seconds(5));

std::string ReadFileBytes(const std::filesystem::path& path);

// Every field of a text cut at a separator, empty ones included.
std::vector<std::string> Split(const std::string& text, char separator);

}  // namespace kestrova::testing
