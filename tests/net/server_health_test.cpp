/*
 * Tests ServerHealth, which keeps, for each index of the server table, the last outcome of a fetch
 * from that index's base URL, its status, whether the body was over its bound, the time of the
 * last answer and the failures in a row. It also tests HealthRecordingTransport, which wraps
 * another transport and records every fetch its clients make, stamped by the clock it is given.
 * The first test feeds Record a run of responses by hand and checks every index after each; the
 * second goes through real fetches.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "net/CurlTransport.h"
#include "net/Fetch.h"
#include "net/ServerHealth.h"
#include "tests/support/ServedFolder.h"

namespace kestrova {
namespace {

using Clock = std::chrono::system_clock;
using Outcome = ServerHealth::Outcome;

// Builds only the fields ServerHealth reads; status 0 with complete false stands for a server that
// never answered.
HttpResponse Response(int status, bool complete = true, bool overLimit = false) {
    HttpResponse response;
    response.status = status;
    response.complete = complete;
    response.overLimit = overLimit;
    return response;
}

// One record through a run of fetch ends, in order: after each, the entry of the first
// network's base URL (indexes 0 to 2 alike) and of the second's.
TEST(ServerHealth, EachBaseUrlKeepsItsLastOutcomeLastAnswerAndFailuresInARow) {
    // Indexes 0 to 2 share the first network's base URL and 3 to 5 the second's, so one record
    // shows at all three indexes of its network.
    const ServerTable table("one.example", "two.example:8080");
    const std::string one = table.At(0) + "/qv/Changer0.dat";
    const std::string two = table.At(3) + "/qv/config.xml";
    const Clock::time_point t0 = Clock::from_time_t(1'000'000'000);
    const auto at = [&](int seconds) { return t0 + std::chrono::seconds(seconds); };
    // Entry fields, in order: last outcome, status, over its bound, time of the last answer and
    // failures in a row. After the first answer at t0+1, three failures raise the count to 3 while
    // the answer time stays at t0+1; the 304 at t0+7 resets the count to 0 and moves the time to
    // t0+7.
    struct Step {
        const char* name;
        std::string url;
        HttpResponse response;
        int when;
        ServerHealth::Entry first;
        ServerHealth::Entry second;
    } steps[] = {
        {"an answer", one, Response(200), 1, {Outcome::Answered, 200, false, at(1), 0}, {}},
        {"no answer", one, Response(0, false), 2, {Outcome::NoAnswer, 0, false, at(1), 1}, {}},
        {"an error status", one, Response(500), 3, {Outcome::Refused, 500, false, at(1), 2}, {}},
        {"a 2xx other than 200",
         one,
         Response(204),
         4,
         {Outcome::Refused, 204, false, at(1), 3},
         {}},
        {"the other network answers",
         two,
         Response(200),
         5,
         {Outcome::Refused, 204, false, at(1), 3},
         {Outcome::Answered, 200, false, at(5), 0}},
        {"a body over its bound",
         two,
         Response(0, false, true),
         6,
         {Outcome::Refused, 204, false, at(1), 3},
         {Outcome::Refused, 0, true, at(5), 1}},
        {"a 304 is an answer",
         one,
         Response(304),
         7,
         {Outcome::Answered, 304, false, at(7), 0},
         {Outcome::Refused, 0, true, at(5), 1}},
        {"a URL of no base URL",
         "http://elsewhere///qv/x",
         Response(0, false),
         8,
         {Outcome::Answered, 304, false, at(7), 0},
         {Outcome::Refused, 0, true, at(5), 1}},
    };
    ServerHealth health(table);
    for (int i = 0; i < ServerTable::kCount; ++i) {
        EXPECT_EQ(health.At(i), ServerHealth::Entry{}) << "at first, index " << i;
    }
    // Changes() must move after a Record of a known base URL and stay put for a URL of no base
    // URL.
    unsigned changes = health.Changes();
    for (const Step& step : steps) {
        health.Record(step.url, step.response, at(step.when));
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(health.At(i), step.first) << step.name << ", index " << i;
            EXPECT_EQ(health.At(i + 3), step.second) << step.name << ", index " << i + 3;
        }
        // FailedLast is true exactly when the last outcome was no answer or a refusal.
        EXPECT_EQ(health.FailedLast(0),
                  step.first.last == Outcome::NoAnswer || step.first.last == Outcome::Refused)
            << step.name;
        EXPECT_EQ(health.Changes() != changes,
                  step.url.starts_with("http://one.") || step.url.starts_with("http://two."))
            << step.name << ": a view re-syncs when something was recorded";
        changes = health.Changes();
    }
}

TEST(ServerHealth, TheRecordingTransportRecordsEveryFetchItsClientsMake) {
    testing::ServedFolder served;
    served.Write("qv/config.xml", "a\r\n");
    // Port 1 of loopback is expected to have nothing listening, so fetches from the second
    // network's indexes get no answer.
    const ServerTable table(served.host(), "127.0.0.1:1");
    ServerHealth health(table);
    CurlTransport curl;
    const Clock::time_point now = Clock::from_time_t(2'000'000'000);
    // The clock always returns now, so a recorded answer time can be compared exactly.
    HealthRecordingTransport transport(curl, health, [&] { return now; });

    served.server().SetFault("qv/config.xml", Fault().Answer(503).Times(1));
    EXPECT_FALSE(FetchDocument(transport, table.At(0) + "/qv/config.xml",
                               std::chrono::milliseconds(3000), 1024)
                     .ok);
    EXPECT_EQ(health.At(0).last, Outcome::Refused);
    EXPECT_EQ(health.At(0).status, 503);
    EXPECT_TRUE(FetchDocument(transport, table.At(0) + "/qv/config.xml",
                              std::chrono::milliseconds(3000), 1024)
                    .ok);
    // Index 2 shares index 0's base URL, so it shows this answer, with the failure count of the
    // earlier 503 reset to 0.
    EXPECT_EQ(health.At(2), (ServerHealth::Entry{Outcome::Answered, 200, false, now, 0}));
    EXPECT_FALSE(FetchDocument(transport, table.At(3) + "/qv/config.xml",
                               std::chrono::milliseconds(3000), 1024)
                     .ok);
    EXPECT_EQ(health.At(3).last, Outcome::NoAnswer);
    EXPECT_EQ(health.At(5).failuresInRow, 1);
}

}  // namespace
}  // namespace kestrova
