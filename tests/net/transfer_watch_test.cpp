/*
 * Checks TransferWatch. It is built from TransferBounds and a start time, fed header and body
 * arrivals, and asked by Check for a verdict at a given moment. The verdict is GoOn, Silent after
 * the silence bound passes with nothing arriving, TooLong past the overall bound, or TooSlow when
 * a low-speed window ends short of its byte count. TimeToNextCheck says how long until the nearest
 * bound could fire. BoundsOf turns an HttpRequest's optional time-outs and rate into bounds and
 * fills in defaults.
 */
#include "net/TransferWatch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace kestrova {
namespace {

using std::chrono::milliseconds;
using std::chrono::seconds;
using TimePoint = std::chrono::steady_clock::time_point;

// What arrives at a moment, counted in milliseconds from the start.
struct Arrival {
    // Milliseconds after the watch's start. Cases list arrivals in ascending order, because the
    // replay loop stops at the first one later than the question.
    long at;
    std::size_t bodyBytes;  // 0: header bytes only
};

// Arrivals of `bytes` body bytes (0: header bytes) every `step` ms from `from` to `to`.
std::vector<Arrival> Every(long from, long step, long to, std::size_t bytes) {
    // Both ends are inclusive, so Every(5000, 5000, 600000, 1) yields 120 arrivals at 5 s, 10 s
    // and so on up to 600 s.
    std::vector<Arrival> arrivals;
    for (long at = from; at <= to; at += step) {
        arrivals.push_back({at, bytes});
    }
    return arrivals;
}

// Takes the first list by value, appends the second and returns the joined list; callers keep time
// order by passing the earlier arrivals first.
std::vector<Arrival> Then(std::vector<Arrival> first, const std::vector<Arrival>& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

// Allows at most 15 s without any byte and has no overall limit; each 30 s window from the start
// must bring at least 32 KB of body.
constexpr TransferBounds kPicture{seconds(15), std::nullopt, LowSpeedLimit{32 * 1024, seconds(30)}};
// The 15 s overall limit is shorter than the 30 s silence bound, so it fires first even on a
// silent transfer.
constexpr TransferBounds kPoll{seconds(30), seconds(15), std::nullopt};
// Uses the same rate as kPicture but a 120 s silence bound, so in these cases only the rate can
// end the transfer.
constexpr TransferBounds kPatient{seconds(120), std::nullopt,
                                  LowSpeedLimit{32 * 1024, seconds(30)}};

// Each case plays its arrivals in time order and asks the watch at the given moments (an
// arrival at a moment comes before the question).
TEST(TransferWatchTest, EachBoundEndsTheTransfersItIsFor) {
    // Windows are judged back to back from the start, and body bytes do not carry over. In the
    // fast-then-slow case, 1 MB fills the 0–30 s window, but 30–60 s gets only single bytes, so
    // 60000 ms is TooSlow. Header bytes reset the silence but add nothing to a window. A question
    // skipped at 60 s still finds the empty 30–60 s window when asked at 90 s.
    struct Case {
        const char* name;
        TransferBounds bounds;
        std::vector<Arrival> arrivals;
        std::vector<std::pair<long, TransferVerdict>> verdicts;
    } cases[] = {
        {"a body byte every 5 s",
         kPicture,
         Every(5000, 5000, 600000, 1),
         {{29999, TransferVerdict::GoOn}, {30000, TransferVerdict::TooSlow}}},
        {"header bytes every second, no body",
         kPicture,
         Every(1000, 1000, 600000, 0),
         {{29999, TransferVerdict::GoOn}, {30000, TransferVerdict::TooSlow}}},
        {"a steady 2 KB/s for ten minutes",
         kPicture,
         Every(0, 1000, 600000, 2048),
         {{30000, TransferVerdict::GoOn},
          {300000, TransferVerdict::GoOn},
          {600000, TransferVerdict::GoOn}}},
        {"fast at first, then a byte every 5 s",
         kPicture,
         Then({{500, 1 << 20}}, Every(5000, 5000, 600000, 1)),
         {{30000, TransferVerdict::GoOn},
          {59999, TransferVerdict::GoOn},
          {60000, TransferVerdict::TooSlow}}},
        {"a late answer, then the whole body at once",
         kPicture,
         {{10000, 0}, {12000, 64 * 1024}},
         {{26999, TransferVerdict::GoOn}}},
        {"silent after the headers",
         kPicture,
         {{1000, 0}},
         {{15999, TransferVerdict::GoOn}, {16000, TransferVerdict::Silent}}},
        {"a window without a byte after a good one",
         kPatient,
         {{1000, 64 * 1024}},
         {{59999, TransferVerdict::GoOn}, {60000, TransferVerdict::TooSlow}}},
        {"asked only after two windows",
         kPatient,
         {{1000, 64 * 1024}},
         {{90000, TransferVerdict::TooSlow}}},
        {"the poll, a byte every second",
         kPoll,
         Every(1000, 1000, 600000, 1),
         {{14999, TransferVerdict::GoOn}, {15000, TransferVerdict::TooLong}}},
        {"the poll, silent",
         kPoll,
         {},
         {{14999, TransferVerdict::GoOn}, {15000, TransferVerdict::TooLong}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TimePoint start{seconds(1000)};
        TransferWatch watch(c.bounds, start);
        // Shared across the questions, so each arrival is played exactly once and every later
        // question sees all earlier arrivals.
        std::size_t next = 0;
        for (const auto& [at, verdict] : c.verdicts) {
            for (; next < c.arrivals.size() && c.arrivals[next].at <= at; ++next) {
                const TimePoint when = start + milliseconds(c.arrivals[next].at);
                // Zero marks header bytes, which keep the silence bound from firing without
                // counting toward the rate.
                if (c.arrivals[next].bodyBytes == 0) {
                    watch.HeaderArrived(when);
                } else {
                    watch.BodyArrived(when, c.arrivals[next].bodyBytes);
                }
            }
            EXPECT_EQ(watch.Check(start + milliseconds(at)), verdict) << "at " << at << " ms";
        }
    }
}

// At the start only the 15 s silence bound can fire before the 30 s window ends. After 40 KB at 20
// s, the window end at 30 s is nearer than the silence end at 35 s. Once Check at 30 s passes that
// window, silence is 5 s off and the next window ends at 60 s. For the poll, 15 s overall less 4 s
// leaves 11 s, and past the bound the wait is zero rather than negative.
TEST(TransferWatchTest, TheNextCheckComesWhenTheNearestBoundCouldFire) {
    const TimePoint start{seconds(1000)};
    TransferWatch picture(kPicture, start);
    EXPECT_EQ(picture.TimeToNextCheck(start), seconds(15)) << "the silence first";
    picture.BodyArrived(start + seconds(20), 40 * 1024);
    EXPECT_EQ(picture.TimeToNextCheck(start + seconds(20)), seconds(10)) << "the window's end";
    EXPECT_EQ(picture.Check(start + seconds(30)), TransferVerdict::GoOn);
    EXPECT_EQ(picture.TimeToNextCheck(start + seconds(30)), seconds(5)) << "the silence again";

    TransferWatch poll(kPoll, start);
    EXPECT_EQ(poll.TimeToNextCheck(start + seconds(4)), seconds(11)) << "the overall bound";
    EXPECT_EQ(poll.TimeToNextCheck(start + seconds(20)), milliseconds(0)) << "overdue";
}

// BoundsOf fills in what the request leaves out. No read time-out gives kDefaultReadTimeout as the
// silence bound, and no rate gives kDefaultLowSpeed. A request with an overall bound gets no rate
// at all. A rate of zero bytes counts as none and is replaced by the default.
TEST(TransferWatchTest, ARequestWithoutABoundOfItsOwnGetsTheDefaultRate) {
    struct Case {
        const char* name;
        // The first three fields are what the request names; silence, overall and rate are the
        // bounds BoundsOf must give back.
        std::optional<milliseconds> readTimeout, overallTimeout;
        std::optional<LowSpeedLimit> lowSpeed;
        milliseconds silence;
        std::optional<milliseconds> overall;
        std::optional<LowSpeedLimit> rate;
    } cases[] = {
        {"nothing named", std::nullopt, std::nullopt, std::nullopt, kDefaultReadTimeout,
         std::nullopt, kDefaultLowSpeed},
        {"a read time-out only", seconds(3), std::nullopt, std::nullopt, seconds(3), std::nullopt,
         kDefaultLowSpeed},
        {"an overall bound", seconds(30), seconds(15), std::nullopt, seconds(30), seconds(15),
         std::nullopt},
        {"a rate of its own", std::nullopt, std::nullopt, LowSpeedLimit{1000, seconds(5)},
         kDefaultReadTimeout, std::nullopt, LowSpeedLimit{1000, seconds(5)}},
        {"a rate of nothing", std::nullopt, std::nullopt, LowSpeedLimit{0, seconds(5)},
         kDefaultReadTimeout, std::nullopt, kDefaultLowSpeed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HttpRequest request;
        request.readTimeout = c.readTimeout;
        request.overallTimeout = c.overallTimeout;
        request.lowSpeed = c.lowSpeed;
        const TransferBounds bounds = BoundsOf(request);
        EXPECT_EQ(bounds.silence, c.silence);
        EXPECT_EQ(bounds.overall, c.overall);
        // ASSERT is used so the dereferences below run only when both sides hold a rate.
        ASSERT_EQ(bounds.lowSpeed.has_value(), c.rate.has_value());
        if (c.rate) {
            EXPECT_EQ(bounds.lowSpeed->bytes, c.rate->bytes);
            EXPECT_EQ(bounds.lowSpeed->window, c.rate->window);
        }
    }
}

}  // namespace
}  // namespace kestrova
