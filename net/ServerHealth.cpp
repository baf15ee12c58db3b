/*
 * Records how fetches ended for each base URL of a ServerTable. HealthRecordingTransport hands out
 * RecordingClients that wrap the inner transport's clients. Each Get passes its response, and the
 * time given by now, to ServerHealth::Record. Record classes the response with OutcomeOf and
 * updates every entry whose base URL begins the fetched URL, raising the change count once per
 * recorded fetch.
 */
#include "net/ServerHealth.h"

#include <utility>

#include "platform/ReadError.h"

namespace kestrova {

namespace {

// Only a complete 200 or 304 counts as an answer. A missing response is NoAnswer unless it was
// refused for its size. Everything else is Refused, including an incomplete 200 and an over-limit
// body.
ServerHealth::Outcome OutcomeOf(const HttpResponse& response) {
    if (response.complete && (response.status == 200 || response.status == 304)) {
        return ServerHealth::Outcome::Answered;
    }
    if (response.status == 0 && !response.overLimit) {
        return ServerHealth::Outcome::NoAnswer;
    }
    return ServerHealth::Outcome::Refused;
}

class RecordingClient : public HttpClient {
  public:
    RecordingClient(std::unique_ptr<HttpClient> inner, ServerHealth& health,
                    const std::function<std::chrono::system_clock::time_point()>& now)
        : inner_(std::move(inner)), health_(health), now_(now) {}

    HttpResponse Get(const HttpRequest& request) override {
        // Recording follows the inner Get; if that call throws, the exception leaves before Record
        // and the fetch is not recorded.
        HttpResponse response = inner_->Get(request);
        health_.Record(request.url, response, now_());
        return response;
    }

  private:
    std::unique_ptr<HttpClient> inner_;
    ServerHealth& health_;
    const std::function<std::chrono::system_clock::time_point()>& now_;
};

}  // namespace

ServerHealth::ServerHealth(const ServerTable& table) : table_(table) {}

void ServerHealth::Record(std::string_view url, const HttpResponse& response,
                          std::chrono::system_clock::time_point when) {
    const Outcome outcome = OutcomeOf(response);
    bool recorded = false;
    // Every matching entry is updated, not just the first, so a fetch from one network updates all
    // three entries that share its URL.
    for (std::int32_t i = 0; i < ServerTable::kCount; ++i) {
        if (!url.starts_with(table_.At(i))) {
            continue;
        }
        Entry& entry = entries_[static_cast<std::size_t>(i)];
        entry.last = outcome;
        entry.status = response.status;
        entry.overLimit = response.overLimit;
        if (outcome == Outcome::Answered) {
            entry.lastAnswer = when;
            entry.failuresInRow = 0;
        } else {
            // Keeps counting until the next answer; status and overLimit always hold the latest
            // fetch's values.
            ++entry.failuresInRow;
        }
        recorded = true;
    }
    if (recorded) {
        // Raised once per fetch, however many entries it touched.
        ++changes_;
    }
}

const ServerHealth::Entry& ServerHealth::At(std::int32_t index) const {
    if (index < 0 || index >= ServerTable::kCount) {
        throw ReadError("List index out of bounds (" + std::to_string(index) + ")");
    }
    return entries_[static_cast<std::size_t>(index)];
}

bool ServerHealth::FailedLast(std::int32_t index) const {
    const Outcome last = At(index).last;
    // None, the state before any fetch, does not count as a failure.
    return last == Outcome::NoAnswer || last == Outcome::Refused;
}

HealthRecordingTransport::HealthRecordingTransport(
    HttpTransport& inner, ServerHealth& health,
    std::function<std::chrono::system_clock::time_point()> now)
    : inner_(inner), health_(health), now_(std::move(now)) {}

std::unique_ptr<HttpClient> HealthRecordingTransport::NewClient() {
    return std::make_unique<RecordingClient>(inner_.NewClient(), health_, now_);
}

}  // namespace kestrova
