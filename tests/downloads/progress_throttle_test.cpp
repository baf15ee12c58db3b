/*
 * Checks that ProgressThrottle, with a 50 ms interval, lets through at most one progress report
 * per interval, plus the report whose received count first reaches the announced length. Each case
 * feeds a fresh throttle a series of timed reports and compares the times of the reports it shows.
 * When the length is 0 or never reached, only the interval decides. With length 500, the 40 ms
 * report reaches the length and is shown early, and the next interval then counts from 40, so 90
 * is shown.
 */
#include "downloads/ProgressThrottle.h"

#include <gtest/gtest.h>

#include <vector>

namespace kestrova {
namespace {

using std::chrono::milliseconds;

struct Report {
    int atMs;
    std::size_t received;
    std::size_t total;
};

// Chunks of 100 bytes every stepMs, the first at 0 ms, with the given announced length.
std::vector<Report> Chunks(int count, int stepMs, std::size_t total) {
    std::vector<Report> reports;
    for (int i = 0; i < count; ++i) {
        // Report i arrives at i*stepMs with 100*(i+1) bytes received, so Chunks(13, 10, 1300)
        // reaches 1300 bytes with its last report, at 120 ms.
        reports.push_back({i * stepMs, 100 * static_cast<std::size_t>(i + 1), total});
    }
    return reports;
}

TEST(ProgressThrottle, ShowsAtMostOneReportPerIntervalAndTheOneThatReachesTheLength) {
    struct Case {
        const char* name;
        std::vector<Report> reports;
        std::vector<int> shownAtMs;
    } cases[] = {
        {"length known, fast chunks", Chunks(13, 10, 1300), {0, 50, 100, 120}},
        {"no length, fast chunks", Chunks(13, 10, 0), {0, 50, 100}},
        {"length shorter than the body", Chunks(13, 10, 500), {0, 40, 90}},
        {"no length, slow chunks", Chunks(4, 60, 0), {0, 60, 120, 180}},
        {"a single chunk", Chunks(1, 10, 0), {0}},
    };
    // Far from the clock's epoch, as a real steady clock reading is.
    const ProgressThrottle::TimePoint start = ProgressThrottle::TimePoint() + std::chrono::hours(1);
    for (const Case& c : cases) {
        ProgressThrottle throttle(milliseconds(50));
        std::vector<int> shown;
        for (const Report& r : c.reports) {
            // Every time is an offset from the same start, so the throttle sees only the gaps
            // between reports.
            if (throttle.ShouldShow(start + milliseconds(r.atMs), r.received, r.total)) {
                shown.push_back(r.atMs);
            }
        }
        EXPECT_EQ(shown, c.shownAtMs) << c.name;
    }
}

}  // namespace
}  // namespace kestrova
