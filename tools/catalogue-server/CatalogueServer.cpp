#include "tools/catalogue-server/CatalogueServer.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <mutex>
#include <stdexcept>
#include <thread>

#include <sys/stat.h>

#include <httplib.h>

#include "tools/catalogue-server/Connection.h"
#include "tools/catalogue-server/ControlQuery.h"
#include "tools/catalogue-server/RequestPath.h"
#include "tools/catalogue-server/Validators.h"

namespace kestrova {
namespace {

namespace fs = std::filesystem;

// Used for text documents and for every plain-text answer the server writes itself.
constexpr const char* kTextType = "text/plain; charset=gbk";

// The library adds these to the request headers itself; they were not sent by the client.
bool IsAddedByLibrary(const std::string& name) {
    return name == "REMOTE_ADDR" || name == "REMOTE_PORT" || name == "LOCAL_ADDR" ||
           name == "LOCAL_PORT";
}

// Both lengths must match. Bytes are compared after tolower, so "ETag" equals "etag".
bool EqualIgnoringCase(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) ==
               std::tolower(static_cast<unsigned char>(y));
    });
}

// Looks only at the lowercased extension, so "Page0.DAT" is served as text. An unknown or missing
// extension falls back to application/octet-stream.
std::string ContentTypeFor(const std::string& path) {
    std::string extension = fs::path(path).extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (extension == ".htm" || extension == ".html") {
        return "text/html; charset=gbk";
    }
    if (extension == ".dat" || extension == ".xml" || extension == ".txt") {
        return kTextType;
    }
    if (extension == ".jpg" || extension == ".jpeg") {
        return "image/jpeg";
    }
    if (extension == ".png") {
        return "image/png";
    }
    if (extension == ".gif") {
        return "image/gif";
    }
    if (extension == ".bmp") {
        return "image/bmp";
    }
    return "application/octet-stream";
}

// Component-wise prefix test: every component of root must equal the matching leading component of
// path. "/srv/cat" contains "/srv/cat/qv/a.dat" but not "/srv/catalogue/x", which a plain
// string-prefix test would accept.
bool IsInside(const fs::path& root, const fs::path& path) {
    const auto [rootEnd, pathAt] =
        std::mismatch(root.begin(), root.end(), path.begin(), path.end());
    return rootEnd == root.end();
}

std::optional<std::string> ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A document as served: its bytes and when it last changed.
struct ServedDocument {
    std::string bytes;
    std::time_t modified;
};

// Joins fault parts with '+' in the order they happen, for example "close+delay+status".
void AddFaultPart(std::string& fault, const char* part) {
    if (!fault.empty()) {
        fault += '+';
    }
    fault += part;
}

}  // namespace

// Returns the value of the first header whose name matches without regard to case. It returns an
// empty string when none matches, which looks the same as an empty value.
std::string RequestRecord::Header(std::string_view name) const {
    for (const auto& [key, value] : headers) {
        if (EqualIgnoringCase(key, name)) {
            return value;
        }
    }
    return {};
}

// Builds one log line from the raw request, the status ("dropped" for 0), the normalized path in
// brackets, any fault parts, and the headers in the order received.
std::string DescribeRequest(const RequestRecord& record) {
    std::string line =
        record.method + " " + record.rawPath + " " + record.version + " -> " +
        (record.status == 0 ? std::string("dropped") : std::to_string(record.status));
    line += " [" + record.path + "]";
    if (!record.fault.empty()) {
        line += " fault=" + record.fault;
    }
    line += " {";
    for (std::size_t i = 0; i < record.headers.size(); ++i) {
        if (i > 0) {
            line += "; ";
        }
        line += record.headers[i].first + ": " + record.headers[i].second;
    }
    line += "}";
    return line;
}

// Owns the listener, the fault table, the overlay and the request log. CatalogueServer forwards
// each of its calls here.
class CatalogueServer::Impl {
  public:
    explicit Impl(std::string root)
        : root_(std::move(root)), canonicalRoot_(fs::weakly_canonical(root_)), overlay_(root_) {}

    // Stopping in the destructor joins the accept thread before the members it uses are destroyed.
    ~Impl() { Stop(); }
    Impl(const Impl&) = delete;
    Impl& operator=(const Impl&) = delete;

    std::uint16_t Start(std::uint16_t port) {
        if (listener_) {
            throw std::logic_error("the catalogue server starts once");
        }
        listener_ = std::make_unique<Listener>(stopping_);
        // The pre-routing handler answers every request itself and reports it handled, so no
        // library routes are ever consulted.
        listener_->set_pre_routing_handler(
            [this](const httplib::Request& request, httplib::Response& response) {
                Handle(request, response);
                return httplib::Server::HandlerResponse::Handled;
            });
        // Port 0 lets the library pick a free port and return it. A fixed port returns a bool,
        // which is mapped to that port or -1. Both bind to loopback only.
        const int bound = port == 0 ? listener_->bind_to_any_port("127.0.0.1")
                                    : (listener_->bind_to_port("127.0.0.1", port) ? port : -1);
        if (bound <= 0) {
            listener_.reset();
            throw std::runtime_error("cannot listen on 127.0.0.1:" + std::to_string(port));
        }
        port_ = static_cast<std::uint16_t>(bound);
        listener_->WidenBacklog();
        acceptThread_ = std::thread([this] { listener_->listen_after_bind(); });
        // stop() only takes effect once the accept loop runs, so Stop() must not come earlier.
        while (!listener_->is_running()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return port_;
    }

    void Stop() {
        if (!listener_) {
            return;
        }
        {
            // The flag is set under waitMutex_ before notify_all, so a waiter that is between its
            // predicate check and its sleep cannot miss the wake-up.
            std::lock_guard lock(waitMutex_);
            stopping_ = true;
        }
        waitChanged_.notify_all();
        listener_->stop();
        acceptThread_.join();
        // The final counts are kept, so Traffic() still answers after the listener is gone.
        trafficAtStop_ = listener_->Traffic();
        listener_.reset();
    }

    std::uint16_t port() const { return port_; }

    std::vector<RequestRecord> Requests() const {
        std::lock_guard lock(recordsMutex_);
        // Returns a copy taken under the lock, so callers can read it while requests keep
        // arriving.
        return records_;
    }

    void ClearRequests() {
        std::lock_guard lock(recordsMutex_);
        records_.clear();
    }

    void SetRequestObserver(std::function<void(const RequestRecord&)> observer) {
        observer_ = std::move(observer);
    }

    void SetFault(const std::string& path, Fault fault) { faults_.Set(path, std::move(fault)); }
    void ClearFaults() { faults_.Clear(); }

    TrafficCount Traffic() const { return listener_ ? listener_->Traffic() : trafficAtStop_; }

    CatalogueOverlay& overlay() { return overlay_; }

  private:
    void Handle(const httplib::Request& request, httplib::Response& response) {
        RequestRecord record;
        record.method = request.method;
        record.rawPath = request.target;
        record.version = request.version;
        // Library-added entries are left out, so the record holds only what the client sent.
        for (const auto& [name, value] : request.headers) {
            if (!IsAddedByLibrary(name)) {
                record.headers.emplace_back(name, value);
            }
        }
        // A target that does not normalize leaves the record's path empty; GET and HEAD then get a
        // 404.
        const std::optional<std::string> path = NormalizeRequestPath(request.target);
        record.path = path.value_or("");
        // Starts at 200, so branches that only set content answer OK.
        response.status = 200;

        ConnectionStream& connection = *ConnectionStream::Current();
        record.connection = connection.number();
        // The order matters. A pending drop wins over everything; control POSTs are checked before
        // the method test, so POST is allowed only under "-/"; and an unnormalizable path is
        // rejected only after the method test.
        if (connection.TakeDropOfThisRequest()) {
            // The close an earlier answer's fault put off until this request came.
            AddFaultPart(record.fault, "drop");
            connection.Drop();
        } else if (request.method == "POST" && path && path->starts_with("-/")) {
            AnswerControl(*path, request, response);
        } else if (request.method != "GET" && request.method != "HEAD") {
            response.status = 405;
            response.set_header("Allow", "GET, HEAD");
            response.set_content("method not allowed\n", kTextType);
        } else if (!path) {
            AnswerNotFound(response);
        } else {
            AnswerDocument(*path, request, response, record);
        }
        response.set_header("Date", HttpDate(std::time(nullptr)));
        // A dropped connection sent no status, so the record stores 0.
        record.status = ConnectionStream::Current()->dropped() ? 0 : response.status;
        Record(std::move(record));
    }

    void AnswerDocument(const std::string& path, const httplib::Request& request,
                        httplib::Response& response, RequestRecord& record) {
        ConnectionStream& connection = *ConnectionStream::Current();
        // Fault steps run in a fixed order: schedule a close, delay, drop, build the answer (fault
        // status or document), then pace it. A drop returns before any answer is built, and each
        // step adds its name to the record.
        const std::optional<Fault> fault = faults_.Take(path, connection.reused());
        if (fault && (fault->closeAfter || fault->closeAtNextRequest)) {
            AddFaultPart(record.fault, "close");
            // closeAfter closes this connection after the answer. Otherwise the close waits for
            // the next request on the connection, which Handle then drops.
            if (fault->closeAfter) {
                connection.CloseAfterAnswer();
            } else {
                connection.DropNextRequest();
            }
        }
        if (fault && fault->delayMs > 0) {
            AddFaultPart(record.fault, "delay");
            WaitUnlessStopping(std::chrono::milliseconds(fault->delayMs));
        }
        if (fault && fault->drop) {
            AddFaultPart(record.fault, "drop");
            connection.Drop();
            return;
        }
        // A fault status replaces the document entirely. Without a fault body only the status and
        // the fault's headers are sent.
        if (fault && fault->status != 0) {
            AddFaultPart(record.fault, "status");
            response.status = fault->status;
            for (const auto& [name, value] : fault->headers) {
                response.set_header(name, value);
            }
            if (!fault->body.empty()) {
                response.set_content(fault->body, kTextType);
            }
        } else if (std::optional<ServedDocument> document = ReadDocument(path)) {
            AnswerWithDocument(*document, path, request, response);
        } else {
            AnswerNotFound(response);
        }
        if (fault && fault->endless) {
            AddFaultPart(record.fault, "endless");
        }
        if (fault && fault->trickleMs > 0) {
            AddFaultPart(record.fault, "trickle");
        }
        if (fault && fault->stallAfter >= 0) {
            AddFaultPart(record.fault, "stall");
        }
        // Pacing applies to whichever answer was built: the fault status body, the document or the
        // 404 text.
        if (fault && (fault->endless || fault->trickleMs > 0 || fault->stallAfter >= 0)) {
            SendPaced(response, *fault);
        }
    }

    // 200 with the document, or 304 without it when the request's conditions say the client
    // has this version; both with the document's validators.
    static void AnswerWithDocument(const ServedDocument& document, const std::string& path,
                                   const httplib::Request& request, httplib::Response& response) {
        // The validators go on both the 200 and the 304 answers.
        const DocumentValidators validators = ValidatorsOf(document.bytes, document.modified);
        response.set_header("ETag", validators.etag);
        response.set_header("Last-Modified", HttpDate(validators.lastModified));
        if (IsNotModified(validators, request.get_header_value("If-None-Match"),
                          request.get_header_value("If-Modified-Since"))) {
            // Without a body; the length is the one the full answer would announce, as HTTP
            // allows, rather than the library's 0.
            response.status = 304;
            response.set_header("Content-Length", std::to_string(document.bytes.size()));
            return;
        }
        response.status = 200;
        response.set_content(document.bytes, ContentTypeFor(path));
    }

    // Replaces the response body by one that the fault paces: with a trickle one byte after
    // each pause; with a stall only the first stallAfter bytes, then silence and a close; when
    // endless, the body over and over in chunks. The library sends the status line and the
    // headers (with the full Content-Length unless endless) at once, and closes the connection
    // when the provider gives up. Stopping the server ends all of them.
    void SendPaced(httplib::Response& response, const Fault& fault) {
        // The body moves into a shared_ptr, so the provider lambdas, which the library calls after
        // this returns, keep it alive.
        auto body = std::make_shared<std::string>(std::move(response.body));
        response.body.clear();
        if (fault.endless) {
            // Whole repetitions of the body in one block, so that a short body still goes
            // out in large chunks.
            const std::string once = body->empty() ? std::string("0") : *body;
            // An empty body is replaced by repeated "0", so the loop still ends. A 5000-byte body
            // is repeated to 20000 bytes, the first multiple at or above 16384.
            while (body->size() < std::size_t{16} * 1024) {
                *body += once;
            }
        }
        const std::string contentType = response.get_header_value("Content-Type");
        // The type is passed to the provider setter instead of staying in the headers.
        response.headers.erase("Content-Type");
        // Without a stall, sentBytes is the largest size_t, so the offset check never fires.
        const std::size_t sentBytes = fault.stallAfter >= 0
                                          ? static_cast<std::size_t>(fault.stallAfter)
                                          : std::numeric_limits<std::size_t>::max();
        const std::chrono::milliseconds silence(fault.stallMs);
        const std::chrono::milliseconds pause(std::max(fault.trickleMs, 0));
        // Sends what follows offset of the body (repeated when endless), at most length bytes.
        auto provide = [this, body, sentBytes, silence, pause](
                           std::size_t offset, std::size_t length, httplib::DataSink& sink) {
            // Past the stall point the answer stays silent for stallMs, or until the server stops,
            // and then returns false, which ends it.
            if (offset >= sentBytes) {
                WaitUnlessStopping(silence);
                return false;
            }
            // at wraps the offset around an endless body; for a fixed body it equals offset. count
            // is capped by the library's length, the stall point and the bytes left before the
            // body wraps. With sentBytes 10, offset 8 and length 4096, count is 2.
            const std::size_t at = body->empty() ? 0 : offset % body->size();
            std::size_t count = std::min({length, sentBytes - offset, body->size() - at});
            if (pause.count() > 0) {
                WaitUnlessStopping(pause);
                if (stopping_) {
                    return false;
                }
                // A trickle sends one byte per call after each pause, however large length is.
                count = 1;
            }
            return !stopping_ && sink.write(body->data() + at, count);
        };
        if (fault.endless) {
            response.set_chunked_content_provider(
                contentType,
                [provide, block = body->size()](std::size_t offset, httplib::DataSink& sink) {
                    return provide(offset, block, sink);
                });
        } else {
            response.set_content_provider(body->size(), contentType, provide);
        }
    }

    // Parse errors fall through to the shared 400 answer carrying the error text. An unknown
    // control path gets a 404.
    void AnswerControl(const std::string& path, const httplib::Request& request,
                       httplib::Response& response) {
        std::string error;
        if (path == "-/fault") {
            if (std::optional<FaultRequest> parsed = ParseFaultRequest(request.params, error)) {
                SetFault(parsed->path, std::move(parsed->fault));
                response.set_content("ok\n", kTextType);
                return;
            }
        } else if (path == "-/clear") {
            ClearFaults();
            response.set_content("ok\n", kTextType);
            return;
        } else if (path == "-/publish") {
            // A control publication always uses the default Arrival kind and the server's local
            // time.
            if (const auto category = IntegerParam(request.params, "category", 0, error)) {
                const std::optional<Arrival> arrival =
                    overlay_.Publish(static_cast<int>(*category), CurrentLocalTime());
                if (!arrival) {
                    response.status = 404;
                    response.set_content("nothing to publish in that category\n", kTextType);
                    return;
                }
                response.set_content("category=" + std::to_string(arrival->category) +
                                         " cell=" + std::to_string(arrival->cell) +
                                         " serial=" + std::to_string(arrival->serial) +
                                         " time=" + arrival->time + "\n",
                                     kTextType);
                return;
            }
        } else {
            AnswerNotFound(response);
            return;
        }
        response.status = 400;
        response.set_content(error + "\n", kTextType);
    }

    static void AnswerNotFound(httplib::Response& response) {
        response.status = 404;
        response.set_content("not found\n", kTextType);
    }

    // The published copy when there is one, else the file; never a file outside the root,
    // even through a symbolic link.
    std::optional<ServedDocument> ReadDocument(const std::string& path) const {
        if (std::optional<CatalogueOverlay::Changed> published = overlay_.ChangedDocument(path)) {
            return ServedDocument{std::move(published->bytes), published->modified};
        }
        std::error_code error;
        // canonical resolves symbolic links and ".." and fails for a missing file, so the
        // containment check sees the real target.
        const fs::path file = fs::canonical(fs::path(root_) / path, error);
        struct stat status {};
        // stat supplies the modification time that becomes Last-Modified.
        if (error || !IsInside(canonicalRoot_, file) || !fs::is_regular_file(file, error) ||
            ::stat(file.c_str(), &status) != 0) {
            return std::nullopt;
        }
        std::optional<std::string> bytes = ReadFile(file);
        if (!bytes) {
            return std::nullopt;
        }
        return ServedDocument{std::move(*bytes), status.st_mtime};
    }

    // Returns when the duration ends or as soon as Stop sets stopping_, whichever comes first; a
    // zero duration returns at once.
    void WaitUnlessStopping(std::chrono::milliseconds duration) {
        std::unique_lock lock(waitMutex_);
        waitChanged_.wait_for(lock, duration, [this] { return stopping_.load(); });
    }

    // The observer runs before the record is stored, outside recordsMutex_, on the thread that
    // handled the request.
    void Record(RequestRecord record) {
        if (observer_) {
            observer_(record);
        }
        std::lock_guard lock(recordsMutex_);
        records_.push_back(std::move(record));
    }

    const std::string root_;
    const fs::path canonicalRoot_;
    CatalogueOverlay overlay_;
    FaultTable faults_;

    // Null whenever the server is not running; Traffic() and Stop() test it.
    std::unique_ptr<Listener> listener_;
    TrafficCount trafficAtStop_;
    std::thread acceptThread_;
    std::uint16_t port_ = 0;

    // Read without a lock by paced providers, and written under waitMutex_ so condition-variable
    // waits see the change.
    std::atomic<bool> stopping_{false};
    std::mutex waitMutex_;
    std::condition_variable waitChanged_;

    mutable std::mutex recordsMutex_;
    std::vector<RequestRecord> records_;
    std::function<void(const RequestRecord&)> observer_;
};

CatalogueServer::CatalogueServer(std::string root)
    : impl_(std::make_unique<Impl>(std::move(root))) {}
CatalogueServer::~CatalogueServer() = default;

std::uint16_t CatalogueServer::Start(std::uint16_t port) {
    return impl_->Start(port);
}
void CatalogueServer::Stop() {
    impl_->Stop();
}
std::uint16_t CatalogueServer::port() const {
    return impl_->port();
}

std::vector<RequestRecord> CatalogueServer::Requests() const {
    return impl_->Requests();
}
void CatalogueServer::ClearRequests() {
    impl_->ClearRequests();
}
void CatalogueServer::SetRequestObserver(std::function<void(const RequestRecord&)> observer) {
    impl_->SetRequestObserver(std::move(observer));
}

void CatalogueServer::SetFault(const std::string& path, Fault fault) {
    // Leading slashes are stripped, so a fault set for "/qv/Page0.dat" matches the normalized
    // request path "qv/Page0.dat".
    impl_->SetFault(std::string(StripLeadingSlashes(path)), std::move(fault));
}
void CatalogueServer::ClearFaults() {
    impl_->ClearFaults();
}

TrafficCount CatalogueServer::Traffic() const {
    return impl_->Traffic();
}
std::uint64_t CatalogueServer::ConnectionsAccepted() const {
    return impl_->Traffic().connections;
}

std::optional<Arrival> CatalogueServer::PublishArrival(int category, PublishKind kind) {
    // Uses the server's local time, as the "-/publish" control does.
    return impl_->overlay().Publish(category, CurrentLocalTime(), kind);
}
int CatalogueServer::CategoryCount() const {
    return impl_->overlay().CategoryCount();
}

}  // namespace kestrova
