#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace kestrova {

// A minimum rate over a window, as curl's low-speed limit: a transfer that has received fewer
// than `bytes` body bytes in a window of `window` gives up, the windows counted one after
// another from its start. So a transfer may last as long as the server keeps sending at that
// rate, however large the body, plus one window; a server that trickles a byte now and then
// loses it within two windows.
struct LowSpeedLimit {
    std::size_t bytes = 0;
    std::chrono::milliseconds window{0};
};

// What a server said of one version of a document (its ETag and Last-Modified header values,
// kept as they came), so that a later request can ask whether the document changed since.
struct CacheValidators {
    std::string etag;
    std::string lastModified;
    bool empty() const { return etag.empty() && lastModified.empty(); }
    bool operator==(const CacheValidators&) const = default;
};

// One plain HTTP/1.1 GET. The body is collected in memory unless a sink is given, in which
// case every received chunk goes to the sink and the body stays empty; a sink that returns
// false aborts the transfer.
struct HttpRequest {
    std::string url;
    // Time without any received byte (header bytes count) after which the attempt gives up;
    // the transport's default (kDefaultReadTimeout) when unset. Millisecond precision.
    std::optional<std::chrono::milliseconds> readTimeout;
    // Time from the start after which the attempt gives up however steadily bytes arrive, so
    // that a server trickling a byte now and then cannot hold a fetch forever.
    std::optional<std::chrono::milliseconds> overallTimeout;
    // The slowest the body may come. A request that names neither this nor an overall bound
    // gets the transport's default rate (kDefaultLowSpeed): every transfer has a bound.
    std::optional<LowSpeedLimit> lowSpeed;
    std::function<bool(const char* data, std::size_t size)> sink;
    // Called as bytes arrive: received so far and the announced total (0 when unknown).
    std::function<void(std::size_t received, std::size_t total)> progress;
    // Asked while the transfer waits and as data arrives; true abandons it at once (no
    // response).
    //
    // The callbacks run on the thread that performs the transfer, which need not be the one
    // that called Get(): the libcurl client transfers on the calling thread, but a transport
    // that keeps a window responsive may transfer, and so call back, on a worker thread while
    // the calling thread waits, and the download queue calls Get() on a thread of its own. So
    // a callback never touches the window itself; it hands what must be shown to the thread
    // that owns the window.
    std::function<bool()> cancelled;
    // The most body bytes the caller takes; 0 for no bound. A body announced or found to be
    // longer is refused: the transfer stops as soon as that is known, so no more than the
    // bound is ever received or held.
    std::size_t bodyLimit = 0;
    // The transfer is background work that a person must never wait for (the change poll):
    // where the window's input is held while the transfer waits (a responsive transport), the
    // transfer is given up once input has waited kInputPatience, and Get() throws
    // TransferGaveWay.
    bool givesWayToInput = false;
    // When not empty, sent as If-None-Match, or as If-Modified-Since when there is no tag: the
    // server may then answer 304 Not Modified, without a body, if the document is still that
    // version.
    CacheValidators ifChangedSince = {};
};

// How long the window's input may wait behind a transfer that gives way to it: longer than a
// poll of a server in good health takes, short enough that a click never seems lost.
inline constexpr std::chrono::milliseconds kInputPatience{2000};

// status is 0 when no response arrived (no connection, time-out, broken transfer); error then
// says why, for logs only. A response that arrived but whose body broke off keeps its status
// and sets complete to false.
struct HttpResponse {
    int status = 0;
    bool complete = false;
    std::string body;
    std::string error;
    // The body was longer than the request's bound; there is then no response (status 0).
    bool overLimit = false;
    // The response's ETag and Last-Modified, and its Date, as they came (empty when absent).
    CacheValidators validators = {};
    std::string date = {};
};

// One HTTP client: made new for each fetch and dropped at its end, so a fetch never reuses a
// response of another. Its requests may go on a connection an earlier client left open to the
// same server (a transport may keep connections, as the libcurl one does), never on one another
// client is using. Get() blocks the calling thread until the transfer ends and never throws for
// a network or protocol failure.
class HttpClient {
  public:
    virtual ~HttpClient() = default;
    virtual HttpResponse Get(const HttpRequest& request) = 0;
};

// Thrown by a client of the GUI thread when the program is closing: its transfer was cancelled
// and no later step of the handler that asked for it may run. Deliberately not a
// std::exception, so that no handler's own catch of errors takes it for a fetch failure.
class TransferAbandoned {};

// Thrown by a client of the GUI thread when a transfer that gives way to input was given up for
// input that waited: the handler that asked for it ends there, quietly, as if it had not run.
// Not a std::exception, for the same reason as TransferAbandoned.
class TransferGaveWay {};

class HttpTransport {
  public:
    virtual ~HttpTransport() = default;
    virtual std::unique_ptr<HttpClient> NewClient() = 0;
};

// The request a classic HTTP client component sends with its defaults: these two header
// values are what the catalogue servers have always seen.
inline constexpr const char* kUserAgent = "Mozilla/3.0 (compatible; Indy Library)";
inline constexpr const char* kAccept = "text/html, */*";

}  // namespace kestrova
