#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tools/catalogue-server/CatalogueOverlay.h"
#include "tools/catalogue-server/Fault.h"
#include "tools/catalogue-server/TrafficCount.h"

namespace kestrova {

// What the server saw of one request and how it answered, in arrival order.
struct RequestRecord {
    std::string method;
    std::string rawPath;  // the request target exactly as received: slashes, escapes, query
    std::string path;     // normalized ("qv/config.xml"); empty when the target was refused
    // The request headers as the client sent them (name case kept). Ordered by name, as the
    // HTTP library keeps them; the order on the wire is not preserved.
    std::vector<std::pair<std::string, std::string>> headers;
    std::string version;  // "HTTP/1.1"
    int status = 0;       // 0 when the connection was dropped without a response
    std::string fault;    // the fault parts played, e.g. "delay+status"; empty for none
    // The number of the connection it came on (1 for the first the server accepted), so that
    // requests sent on one kept connection show as such.
    std::uint64_t connection = 0;

    // The first value of a header, matched without regard to case; empty when absent.
    std::string Header(std::string_view name) const;
};

// One line for the request log: "GET ////qv/config.xml -> 200 [qv/config.xml] {...}".
std::string DescribeRequest(const RequestRecord& record);

// The catalogue test server: serves the files under a root folder over HTTP on 127.0.0.1,
// records every request, plays faults on chosen paths and publishes new pictures into an
// in-memory copy of the catalogue documents.
//
// It answers as a stock web server answers for static files: every document and picture with
// an ETag (which changes with every byte) and a Last-Modified (the file's time, or when it was
// published), a conditional GET or HEAD (If-None-Match, else If-Modified-Since) that matches
// with 304 and no body, and every answer with a Date. HTTP/1.1 connections stay open for the
// next request (see Listener).
//
// Besides the documents it answers three control requests, so a test that runs the server as
// a process can steer it (query parameters are percent-encoded as usual):
//   POST /-/fault?path=qv/config.xml&status=500&body=oops&times=1
//        path (required, leading slashes optional), status, body, header=Name:Value
//        (repeatable), delay_ms, stall_after, stall_ms, trickle_ms, drop=1, endless=1, close=1
//        (or close=next), times (-1 = always)
//   POST /-/clear                 forgets every fault
//   POST /-/publish?category=N    publishes one arrival, answers "category=N cell=C serial=S
//                                 time=T"
// These are matched after the leading slashes are collapsed, like every other path.
class CatalogueServer {
  public:
    explicit CatalogueServer(std::string root);
    ~CatalogueServer();  // stops the server
    CatalogueServer(const CatalogueServer&) = delete;
    CatalogueServer& operator=(const CatalogueServer&) = delete;

    // Listens on 127.0.0.1:port (0 = any free port) and returns the bound port; connections
    // are accepted on background threads from the moment it returns. Throws
    // std::runtime_error when the port cannot be bound. A server starts once.
    std::uint16_t Start(std::uint16_t port = 0);
    // Closes the listening socket and every open connection, ending stalls and delays early;
    // returns within about a second.
    void Stop();
    std::uint16_t port() const;

    std::vector<RequestRecord> Requests() const;
    void ClearRequests();
    // Called on the server's threads for each request as it is recorded. Set before Start().
    void SetRequestObserver(std::function<void(const RequestRecord&)> observer);

    // Sets the fault for a normalized path ("qv/config.xml"; leading slashes are ignored),
    // replacing any fault the path had.
    void SetFault(const std::string& path, Fault fault);
    void ClearFaults();

    // The connections accepted and the bytes and segments that crossed them since Start().
    TrafficCount Traffic() const;
    std::uint64_t ConnectionsAccepted() const;

    // Publishes one picture in the category now (see CatalogueOverlay::Publish).
    std::optional<Arrival> PublishArrival(int category, PublishKind kind = PublishKind::Arrival);
    int CategoryCount() const;

  private:
    class Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace kestrova
