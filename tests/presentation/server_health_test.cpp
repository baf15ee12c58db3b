/*
 * Tests the health tips shown for servers and the record of fetch outcomes behind them.
 * ServerHealthTip is checked against a ServerHealth fed by hand with responses and times. A UTC
 * time zone is set for those checks so the printed times are fixed. A fixture window then shows
 * that the window's own fetches, including a failover on the poll timer, update the same records.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <string>

#include "platform/GbkCodec.h"
#include "presentation/ServerHealthTips.h"
#include "tests/support/WindowFixture.h"

namespace kestrova {
namespace {

using Clock = std::chrono::system_clock;
using Outcome = ServerHealth::Outcome;

// Local time is UTC while a test of this file runs, so the tips' times are known.
class UtcTime {
  public:
    // Saves the caller's TZ, then sets UTC; tzset makes the C library apply the change to later
    // local-time conversions.
    UtcTime() {
        if (const char* tz = std::getenv("TZ")) {
            saved_ = tz;
        }
        setenv("TZ", "UTC", 1);
        tzset();
    }
    // Puts TZ back as it was, or removes it when none was saved, and calls tzset again so later
    // tests see their own zone.
    ~UtcTime() {
        if (saved_.empty()) {
            unsetenv("TZ");
        } else {
            setenv("TZ", saved_.c_str(), 1);
        }
        tzset();
    }

  private:
    std::string saved_;
};

TEST(ServerHealthTip, SaysTheServerItsLastAnswerHowItsLastFetchEndedAndTheFailures) {
    const UtcTime utc;
    const ServerTable table("one.example:8080", "two.example");
    const Clock::time_point now = Clock::from_time_t(1'700'000'000);  // 2023-11-14 22:13:20
    // Builds a complete response with the given status, stamped when seconds from now; a negative
    // value means earlier.
    const auto answer = [&](int status, int when) {
        HttpResponse response;
        response.status = status;
        response.complete = true;
        return std::pair{response, now + std::chrono::seconds(when)};
    };
    HttpResponse none;
    HttpResponse tooLarge;
    tooLarge.overLimit = true;
    // A status of 200 or 304 counts as an answer and sets the last-answer time. A 404 or an
    // over-limit document is a failure that leaves that time unset, and each failure in a row adds
    // one to the count shown. An answer on an earlier day shows with its date, one on the same day
    // as time of day only.
    struct Case {
        const char* name;
        std::vector<std::pair<HttpResponse, Clock::time_point>> fetches;
        std::string tip;  // UTF-8
    } cases[] = {
        {"before any fetch", {}, "服务器: one.example:8080\n上次应答: 无\n尚未连接"},
        {"answered",
         {answer(200, -5)},
         "服务器: one.example:8080\n上次应答: 22:13:15\n最近一次: 成功"},
        {"answered on an earlier day",
         {answer(304, -86400)},
         "服务器: one.example:8080\n上次应答: 2023-11-13 22:13:20\n最近一次: 成功"},
        {"no answer twice after one",
         {answer(200, -60), {none, now - std::chrono::seconds(30)}, {none, now}},
         "服务器: one.example:8080\n上次应答: 22:12:20\n最近一次: 失败 (无应答)\n连续失败: 2 次"},
        {"an error status",
         {answer(404, 0)},
         "服务器: one.example:8080\n上次应答: 无\n最近一次: 失败 (代码 404)\n连续失败: 1 次"},
        {"a document over its bound",
         {{tooLarge, now}},
         "服务器: one.example:8080\n上次应答: 无\n最近一次: 失败 (文档过大)\n连续失败: 1 次"},
    };
    for (const Case& c : cases) {
        ServerHealth health(table);
        for (const auto& [response, when] : c.fetches) {
            health.Record(table.At(0) + "/qv/Changer0.dat", response, when);
        }
        EXPECT_EQ(GbkToUtf8(ServerHealthTip(table, health, 1, now)), c.tip) << c.name;
    }
}

TEST(ServerHealthTip, EachControlShowsTheBaseUrlItWouldChoose) {
    // The network buttons point at library 1 of their network: index 0 for the first, 3 for the
    // second.
    EXPECT_EQ(NetworkButtonIndex(true), 0);
    EXPECT_EQ(NetworkButtonIndex(false), 3);
    // A library choice adds its number less one to that base: the second network with library 2
    // gives 3 + 1 = 4.
    EXPECT_EQ(LibraryChoiceIndex(true, 1), 0);
    EXPECT_EQ(LibraryChoiceIndex(true, 3), 2);
    EXPECT_EQ(LibraryChoiceIndex(false, 2), 4);
}

// A first network that nobody answers on, and the catalogue on the second.
class ServerHealthWindowTest : public testing::WindowFixture {
  protected:
    ServerHealthWindowTest() {
        Configuration("建筑|jz|.jpg");
        Document("qv/Page0.dat", "0\tP0|图|2020\r\n0\r\n");
        Document("qv/Changer0.dat", "s\r\n1\r\nt\r\n0\r\n");
        table = std::make_unique<ServerTable>("127.0.0.1:1", catalogue.host());
    }
};

TEST_F(ServerHealthWindowTest, TheWindowsOwnFetchesKeepEachServersHealthAsThePollRuns) {
    StartWindow();
    const ServerHealth& health = state->Health();
    // Indexes 0 to 2 are the first network's libraries and 3 to 5 the second's, so start-up ended
    // on the second network's first library.
    ASSERT_EQ(state->ServerIndex(), 3) << "the configuration failed over to the second network";
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(health.At(i).last, Outcome::NoAnswer) << i;
        EXPECT_EQ(health.At(i).failuresInRow, 3) << i << ": one attempt at each library";
        EXPECT_TRUE(health.FailedLast(i)) << i;
        EXPECT_FALSE(health.At(i).lastAnswer.has_value()) << i;
    }
    ASSERT_TRUE(health.At(3).lastAnswer.has_value());
    EXPECT_EQ(health.At(3).last, Outcome::Answered);
    // Index 5 was never fetched, so it has no failure recorded.
    EXPECT_FALSE(health.FailedLast(5));

    const unsigned changes = health.Changes();
    const Clock::time_point answeredBefore = *health.At(3).lastAnswer;
    // One 500 answer to the next Changer0 fetch makes the poll fail over; the following attempt,
    // at index 4, answers.
    server->SetFault("qv/Changer0.dat", Fault().Answer(500).Times(1));
    ASSERT_TRUE(state->Timer1Tick());
    EXPECT_NE(health.Changes(), changes) << "the poll's fetches moved it";
    EXPECT_EQ(state->ServerIndex(), 4);
    EXPECT_EQ(health.At(3).last, Outcome::Answered) << "the failover's next attempt answered";
    EXPECT_GE(*health.At(3).lastAnswer, answeredBefore);
    EXPECT_EQ(health.At(0).failuresInRow, 3) << "the first network was not asked again";
}

}  // namespace
}  // namespace kestrova
