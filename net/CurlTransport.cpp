#include "net/CurlTransport.h"

#include "net/CurlHandlePool.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <memory>
#include <mutex>
#include <optional>
#include <string_view>
#include <utility>

#include "net/TransferWatch.h"

namespace kestrova {

namespace {

struct Transfer {
    const HttpRequest* request;
    HttpResponse* response;
    const TransferClock& clock;
    TransferWatch watch;
    CURL* easy;
    std::size_t received = 0;
    bool overLimit = false;
};

// Whether a body of this many bytes would pass the request's bound.
bool WithinLimit(const HttpRequest& request, std::size_t bytes) {
    return request.bodyLimit == 0 || bytes <= request.bodyLimit;
}

std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const std::size_t n = size * count;
    t->watch.BodyArrived(t->clock(), n);
    if (!WithinLimit(*t->request, t->received + n)) {
        t->overLimit = true;
        return 0;  // makes curl abort with a write error
    }
    if (t->received == 0 && !t->request->sink && t->request->bodyLimit != 0) {
        // A bounded body announced within its bound is held in one block of its final size.
        curl_off_t total = -1;
        curl_easy_getinfo(t->easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &total);
        if (total > 0 && WithinLimit(*t->request, static_cast<std::size_t>(total))) {
            t->response->body.reserve(static_cast<std::size_t>(total));
        }
    }
    t->received += n;
    if (t->request->sink) {
        if (!t->request->sink(data, n)) {
            return 0;  // makes curl abort with a write error
        }
    } else {
        t->response->body.append(data, n);
    }
    if (t->request->progress) {
        // The announced length is known once the headers are in, which is before any body.
        curl_off_t total = -1;
        curl_easy_getinfo(t->easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &total);
        t->request->progress(t->received, static_cast<std::size_t>(total > 0 ? total : 0));
    }
    return n;
}

// The value of a header line ("Name: value\r\n") when the line is the named header, the name
// matched without regard to case; nullopt otherwise.
std::optional<std::string_view> HeaderValue(std::string_view line, std::string_view name) {
    if (line.size() <= name.size() || line[name.size()] != ':') {
        return std::nullopt;
    }
    for (std::size_t i = 0; i < name.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(line[i])) != name[i]) {
            return std::nullopt;
        }
    }
    std::string_view value = line.substr(name.size() + 1);
    const std::size_t first = value.find_first_not_of(" \t");
    const std::size_t last = value.find_last_not_of(" \t\r\n");
    return first == std::string_view::npos ? std::string_view()
                                           : value.substr(first, last - first + 1);
}

// Keeps the headers a response's validators come from; a status line starts a new response
// (after an interim one), whose headers alone count.
void KeepValidatorHeader(HttpResponse& response, std::string_view line) {
    if (line.starts_with("HTTP/")) {
        response.validators = {};
        response.date.clear();
    } else if (const auto etag = HeaderValue(line, "etag")) {
        response.validators.etag = *etag;
    } else if (const auto modified = HeaderValue(line, "last-modified")) {
        response.validators.lastModified = *modified;
    } else if (const auto date = HeaderValue(line, "date")) {
        response.date = *date;
    }
}

std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    t->watch.HeaderArrived(t->clock());
    KeepValidatorHeader(*t->response, std::string_view(data, size * count));
    return size * count;
}

int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    auto* t = static_cast<Transfer*>(user);
    return t->request->cancelled && t->request->cancelled() ? 1 : 0;
}

class CurlClient : public HttpClient {
  public:
    // A client of its own for each fetch, on handles (and so connections) that earlier
    // clients used: see CurlHandlePool.
    CurlClient(TransferClock clock, std::shared_ptr<CurlHandlePool> pool)
        : clock_(std::move(clock)), pool_(std::move(pool)), easy_(nullptr), multi_(nullptr) {
        const CurlHandlePool::Handles handles = pool_->Take();
        easy_ = handles.easy;
        multi_ = handles.multi;
    }
    ~CurlClient() override { pool_->GiveBack({easy_, multi_}); }
    CurlClient(const CurlClient&) = delete;
    CurlClient& operator=(const CurlClient&) = delete;

    HttpResponse Get(const HttpRequest& request) override {
        HttpResponse response;
        if (!easy_ || !multi_) {
            response.error = "libcurl could not be initialised";
            return response;
        }
        const TransferBounds bounds = BoundsOf(request);
        Transfer transfer{&request, &response, clock_, TransferWatch(bounds, clock_()), easy_};
        const std::string url = WireUrl(request.url);

        curl_slist* headers = nullptr;
        headers = curl_slist_append(headers, (std::string("Accept: ") + kAccept).c_str());
        // A server that has If-None-Match ignores If-Modified-Since, so the time goes only
        // where there is no tag, and no request carries bytes that nothing reads.
        if (!request.ifChangedSince.etag.empty()) {
            headers = curl_slist_append(headers,
                                        ("If-None-Match: " + request.ifChangedSince.etag).c_str());
        } else if (!request.ifChangedSince.lastModified.empty()) {
            headers = curl_slist_append(
                headers, ("If-Modified-Since: " + request.ifChangedSince.lastModified).c_str());
        }
        curl_easy_reset(easy_);
        curl_easy_setopt(easy_, CURLOPT_URL, url.c_str());
        curl_easy_setopt(easy_, CURLOPT_HTTPGET, 1L);
        curl_easy_setopt(easy_, CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_1));
        curl_easy_setopt(easy_, CURLOPT_FOLLOWLOCATION, 0L);
        curl_easy_setopt(easy_, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy_, CURLOPT_USERAGENT, kUserAgent);
        curl_easy_setopt(easy_, CURLOPT_HTTPHEADER, headers);
        curl_easy_setopt(easy_, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy_, CURLOPT_CONNECTTIMEOUT_MS,
                         static_cast<long>(bounds.silence.count()));
        curl_easy_setopt(easy_, CURLOPT_WRITEFUNCTION, OnBody);
        curl_easy_setopt(easy_, CURLOPT_WRITEDATA, &transfer);
        curl_easy_setopt(easy_, CURLOPT_HEADERFUNCTION, OnHeader);
        curl_easy_setopt(easy_, CURLOPT_HEADERDATA, &transfer);
        curl_easy_setopt(easy_, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(easy_, CURLOPT_XFERINFOFUNCTION, OnProgress);
        curl_easy_setopt(easy_, CURLOPT_XFERINFODATA, &transfer);
        if (request.bodyLimit != 0) {
            // A body announced longer than the bound is refused before any of it is read.
            curl_easy_setopt(easy_, CURLOPT_MAXFILESIZE_LARGE,
                             static_cast<curl_off_t>(request.bodyLimit));
        }

        TransferVerdict verdict = TransferVerdict::GoOn;
        CURLcode result = Run(transfer, verdict);

        long status = 0;
        curl_easy_getinfo(easy_, CURLINFO_RESPONSE_CODE, &status);
        response.status = static_cast<int>(status);
        response.complete = result == CURLE_OK;
        response.overLimit = transfer.overLimit || result == CURLE_FILESIZE_EXCEEDED;
        if (response.overLimit) {
            response.body.clear();
            response.body.shrink_to_fit();
        }
        if (result != CURLE_OK) {
            response.error = verdict != TransferVerdict::GoOn ? DescribeVerdict(verdict, bounds)
                                                              : curl_easy_strerror(result);
            // A response that broke off mid-body is no response at all for the callers: they
            // only ever take a complete 200.
            response.status = 0;
        }
        curl_slist_free_all(headers);
        return response;
    }

  private:
    // Drives the transfer until it ends or a bound of the watch ends it (the verdict says
    // which).
    CURLcode Run(Transfer& transfer, TransferVerdict& verdict) {
        curl_multi_add_handle(multi_, easy_);
        CURLcode result = CURLE_OK;
        bool done = false;
        while (!done) {
            int running = 0;
            if (curl_multi_perform(multi_, &running) != CURLM_OK) {
                result = CURLE_FAILED_INIT;
                break;
            }
            int queued = 0;
            while (CURLMsg* msg = curl_multi_info_read(multi_, &queued)) {
                if (msg->msg == CURLMSG_DONE) {
                    result = msg->data.result;
                    done = true;
                }
            }
            if (done || running == 0) {
                break;
            }
            if (transfer.request->cancelled && transfer.request->cancelled()) {
                result = CURLE_ABORTED_BY_CALLBACK;
                break;
            }
            const auto now = clock_();
            verdict = transfer.watch.Check(now);
            if (verdict != TransferVerdict::GoOn) {
                result = CURLE_OPERATION_TIMEDOUT;
                break;
            }
            // Short slices, so that a cancel is seen soon and a clock that runs faster than
            // the real one (in tests) is read often enough.
            const auto wait = std::min<std::chrono::milliseconds>(
                transfer.watch.TimeToNextCheck(now), std::chrono::milliseconds(100));
            curl_multi_poll(multi_, nullptr, 0, static_cast<int>(wait.count()), nullptr);
        }
        curl_multi_remove_handle(multi_, easy_);
        return result;
    }

    TransferClock clock_;
    std::shared_ptr<CurlHandlePool> pool_;
    CURL* easy_;
    CURLM* multi_;
};

}  // namespace

CurlTransport::CurlTransport(TransferClock clock) : clock_(std::move(clock)) {
    if (!clock_) {
        clock_ = [] { return std::chrono::steady_clock::now(); };
    }
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    handles_ = std::make_shared<CurlHandlePool>();
}

CurlTransport::~CurlTransport() = default;

std::unique_ptr<HttpClient> CurlTransport::NewClient() {
    return std::make_unique<CurlClient>(clock_, handles_);
}

std::string WireUrl(std::string_view url) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(url.size());
    for (unsigned char c : url) {
        if (c <= 0x20 || c >= 0x7F) {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 0x0F];
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

}  // namespace kestrova
