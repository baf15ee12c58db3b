#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>

#include "net/HttpTransport.h"
#include "net/ServerTable.h"

namespace kestrova {

// What the program has seen of each of the six base URLs through the fetches it makes anyway
// (no request of its own): how the last fetch from it ended, when it last answered, and how
// many fetches in a row have failed. A fetch counts for the base URL its URL begins with, and
// so for every table entry of that text: the three libraries of a network share their server.
//
// Touched on one thread (the GUI thread's fetches); not locked.
class ServerHealth {
  public:
    enum class Outcome {
        None,      // no fetch yet
        Answered,  // 200, or 304 to a conditional request
        NoAnswer,  // no response: no connection, time-out, broken transfer
        Refused,   // a response the fetch fails on: another status, or a body over its bound
    };
    struct Entry {
        Outcome last = Outcome::None;
        int status = 0;  // of the last fetch; 0 when no response came
        bool overLimit = false;
        std::optional<std::chrono::system_clock::time_point> lastAnswer;
        int failuresInRow = 0;
        bool operator==(const Entry&) const = default;
    };

    explicit ServerHealth(const ServerTable& table);
    ServerHealth(const ServerHealth&) = delete;
    ServerHealth& operator=(const ServerHealth&) = delete;
    ~ServerHealth() = default;

    // One fetch from url ended with this response at `when`. A URL that begins with no base
    // URL of the table changes nothing.
    void Record(std::string_view url, const HttpResponse& response,
                std::chrono::system_clock::time_point when);

    // Checked: an index outside 0..5 throws ReadError.
    const Entry& At(std::int32_t index) const;
    bool FailedLast(std::int32_t index) const;

    // Moves with every recorded fetch, so that a view re-syncs only then.
    unsigned Changes() const { return changes_; }

  private:
    const ServerTable& table_;
    std::array<Entry, ServerTable::kCount> entries_;
    unsigned changes_ = 0;
};

// A transport that records the end of every fetch its clients make in a ServerHealth, at the
// time `now` gives. Its clients must be used on the thread the record belongs to.
class HealthRecordingTransport : public HttpTransport {
  public:
    HealthRecordingTransport(HttpTransport& inner, ServerHealth& health,
                             std::function<std::chrono::system_clock::time_point()> now);
    std::unique_ptr<HttpClient> NewClient() override;

  private:
    HttpTransport& inner_;
    ServerHealth& health_;
    std::function<std::chrono::system_clock::time_point()> now_;
};

}  // namespace kestrova
