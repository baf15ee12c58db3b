#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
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

    bool HasHeader(const std::string& lowerName) const { return headers.count(lowerName) > 0; }
    std::string Header(const std::string& lowerName) const;
};

// Sends request bytes on a fresh connection to 127.0.0.1:port and reads until the server
// closes the connection or the timeout passes.
RawReply SendRaw(std::uint16_t port, const std::string& request,
                 std::chrono::milliseconds timeout = std::chrono::seconds(5));

// A request in the client's shape: "<method> <target> HTTP/1.1" with Host and the extra
// header lines (each ending in CR LF).
RawReply Request(std::uint16_t port, const std::string& method, const std::string& target,
                 const std::string& extraHeaders = "",
                 std::chrono::milliseconds timeout = std::chrono::seconds(5));

std::string ReadFileBytes(const std::filesystem::path& path);

// Every field of a text cut at a separator, empty ones included.
std::vector<std::string> Split(const std::string& text, char separator);

}  // namespace kestrova::testing
