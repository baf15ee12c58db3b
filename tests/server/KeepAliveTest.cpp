/*
 * Exercises persistent connections on the test catalogue server. It covers several requests over
 * one socket, and the ways a connection ends: the client's Connection: close, HTTP/1.0, close
 * faults set directly or by a control request, and drops that outlive the socket. It also checks
 * thread exhaustion, shutdown and traffic counting. Each test gets a fresh ServedFolder holding
 * two small pages. Kept builds raw requests, RawConnection sends them and collects the answers
 * seen so far, and the server's request log and counters are then checked against what the socket
 * saw.
 */
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/server/ServerTestSupport.h"
#include "tests/support/ServedFolder.h"
#include "tests/support/WaitFor.h"

namespace kestrova {
namespace {

using namespace std::chrono_literals;
using testing::RawConnection;
using testing::RawReply;

// Answers are compared byte for byte with this, so the server must serve the file unchanged.
const std::string kPage = "0\tA|a|-1\r\n0\r\n";

class KeepAliveTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Page1 holds just "1" so its answer can be told apart from Page0's.
        served_.Write("qv/Page0.dat", kPage);
        served_.Write("qv/Page1.dat", "1");
    }

    // A request as a client that keeps its connection sends it.
    std::string Kept(const std::string& path, const std::string& version = "HTTP/1.1",
                     const std::string& headers = "") const {
        return "GET ///" + path + " " + version + "\r\nHost: 127.0.0.1:" + std::to_string(port_) +
               "\r\n" + headers + "\r\n";
    }

    // Must stay declared before server_ and port_: members initialize in declaration order, and
    // both read from served_.
    testing::ServedFolder served_;
    CatalogueServer* const server_ = &served_.server();
    const std::uint16_t port_ = served_.port();
};

TEST_F(KeepAliveTest, AConnectionStaysOpenForTheNextRequests) {
    // The first request is sent as the connection opens.
    RawConnection connection(port_, Kept("qv/Page0.dat"));
    ASSERT_EQ(connection.ReceiveAnswers(1, 2s).size(), 1u);
    connection.Send(Kept("qv/Page1.dat"));
    // The count is of answers seen on this connection so far, so it grows from one to two to
    // three.
    ASSERT_EQ(connection.ReceiveAnswers(2, 2s).size(), 2u);
    connection.Send(Kept("qv/Page0.dat"));
    const std::vector<RawReply> answers = connection.ReceiveAnswers(3, 2s);
    ASSERT_EQ(answers.size(), 3u);
    for (const RawReply& answer : answers) {
        EXPECT_EQ(answer.status, 200);
        // A kept answer carries no Connection header; Keep-Alive announces the idle timeout and
        // request limit.
        EXPECT_EQ(answer.Header("connection"), "");
        EXPECT_EQ(answer.Header("keep-alive"), "timeout=60, max=1000");
    }
    EXPECT_EQ(answers[0].body, kPage);
    EXPECT_EQ(answers[1].body, "1");
    EXPECT_FALSE(connection.closedByServer());
    // Three answers on one accepted connection prove it was reused.
    EXPECT_EQ(server_->ConnectionsAccepted(), 1u);
    const std::vector<RequestRecord> requests = server_->Requests();
    ASSERT_EQ(requests.size(), 3u);
    for (const RequestRecord& request : requests) {
        EXPECT_EQ(request.connection, 1u) << "logged as on the first connection";
    }
    // testing::Request opens its own connection, which the log numbers as the second.
    testing::Request(port_, "GET", "///qv/Page0.dat");
    EXPECT_EQ(server_->Requests().back().connection, 2u);
}

TEST_F(KeepAliveTest, TheServerEndsAConnectionWhenTheClientOrAFaultSaysSo) {
    struct Case {
        const char* name;
        std::string request;
        std::optional<Fault> fault;
        std::string connectionHeader;   // what the answer says
        // Null when the fault is set directly or not at all.
        const char* control = nullptr;  // a control request that sets the fault instead
    } cases[] = {
        {"Connection: close",
         Kept("qv/Page0.dat", "HTTP/1.1", "Connection: close\r\n"),
         {},
         "close"},
        {"HTTP/1.0, which closes unless asked to keep", Kept("qv/Page0.dat", "HTTP/1.0"), {}, ""},
        {"the close-after fault, unannounced", Kept("qv/Page0.dat"), Fault().CloseAfter(), ""},
        {"the same set by a control request",
         Kept("qv/Page0.dat"),
         {},
         "",
         "/-/fault?path=qv/Page0.dat&close=1"},
    };
    for (const Case& c : cases) {
        // Cleared at the start of each case, so the close-after fault of the third case cannot
        // carry into the fourth, which must get it from the control request alone.
        server_->ClearFaults();
        if (c.fault) {
            server_->SetFault("qv/Page0.dat", *c.fault);
        }
        if (c.control) {
            // The control POST opens a connection of its own, which ConnectionsAccepted counts.
            ASSERT_EQ(testing::Request(port_, "POST", c.control).status, 200) << c.name;
        }
        RawConnection connection(port_, c.request);
        const std::vector<RawReply> answers = connection.ReceiveAnswers(1, 2s);
        ASSERT_EQ(answers.size(), 1u) << c.name;
        EXPECT_EQ(answers[0].status, 200) << c.name;
        EXPECT_EQ(answers[0].body, kPage) << c.name << ": the whole answer comes first";
        EXPECT_EQ(answers[0].Header("connection"), c.connectionHeader) << c.name;
        // Receive returns false once the server has closed; WaitFor polls it every 10 ms for up to
        // 2 s.
        EXPECT_TRUE(testing::WaitFor([&] { return !connection.Receive(10ms); }, 2s)) << c.name;
    }
    // The last logged request is the fourth case's GET, so the fault set through the control
    // request is recorded as "close".
    EXPECT_EQ(server_->Requests().back().fault, "close");
    // Four raw connections plus the one control POST make five.
    EXPECT_EQ(server_->ConnectionsAccepted(), 5u) << "four cases and a control request";
}

TEST_F(KeepAliveTest, ADropOnAKeptConnectionMeetsTheClientsNextTryAsWell) {
    RawConnection kept(port_, Kept("qv/Page1.dat"));
    ASSERT_EQ(kept.ReceiveAnswers(1, 2s).size(), 1u);
    // Times(1) limits the drop to one use, but the drop on the kept connection does not use it up.
    server_->SetFault("qv/Page0.dat", Fault().Drop().Times(1));
    kept.Send(Kept("qv/Page0.dat"));
    // The count stays at one: no answer to the second request, and no further bytes before the
    // close.
    EXPECT_TRUE(kept.ReceiveAnswers(1, 2s).size() == 1u && !kept.Receive(1s))
        << "closed without a byte more";
    EXPECT_TRUE(kept.closedByServer());
    // The try on a new connection is dropped too: that is the one the fault counts.
    EXPECT_TRUE(testing::Request(port_, "GET", "///qv/Page0.dat").bytes.empty());
    // The fault is used up, so a further try is answered.
    EXPECT_EQ(testing::Request(port_, "GET", "///qv/Page0.dat").status, 200);
    const std::vector<RequestRecord> requests = server_->Requests();
    ASSERT_EQ(requests.size(), 4u);
    // Entry 0 is the Page1 request; entries 1 and 2 are the drop on the kept connection and on the
    // new one; entry 3 is the answered try.
    for (std::size_t i : {1u, 2u}) {
        EXPECT_EQ(requests[i].status, 0) << i;
        EXPECT_EQ(requests[i].fault, "drop") << i;
    }
}

TEST_F(KeepAliveTest, ACloseAtTheNextRequestDropsThatRequestUnanswered) {
    // The close fault is set through a control request, and the log is then cleared, so it holds
    // only the two raw requests.
    ASSERT_EQ(
        testing::Request(port_, "POST", "/-/fault?path=qv/Page0.dat&close=next&times=1").status,
        200);
    server_->ClearRequests();
    RawConnection connection(port_, Kept("qv/Page0.dat"));
    const std::vector<RawReply> answers = connection.ReceiveAnswers(1, 2s);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].body, kPage);
    EXPECT_EQ(answers[0].Header("connection"), "") << "nothing said of the close";
    // Receive still true after 200 ms means the connection is still open.
    EXPECT_TRUE(connection.Receive(200ms)) << "open until the next request";
    connection.Send(Kept("qv/Page1.dat"));
    EXPECT_FALSE(connection.Receive(2s));
    // A zero timeout only counts what has already arrived.
    EXPECT_EQ(connection.ReceiveAnswers(2, 0ms).size(), 1u) << "no answer to the second";
    const std::vector<RequestRecord> requests = server_->Requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].fault, "close");
    EXPECT_EQ(requests[1].path, "qv/Page1.dat");
    EXPECT_EQ(requests[1].status, 0);
    // The pending close is logged against the next request, as an unanswered drop.
    EXPECT_EQ(requests[1].fault, "drop");
}

TEST_F(KeepAliveTest, KeptConnectionsMakeWayWhenEveryThreadIsTaken) {
    // Sixteen kept connections hold the server's sixteen threads between their requests.
    std::vector<std::unique_ptr<RawConnection>> kept;
    for (int i = 0; i < 16; ++i) {
        kept.push_back(std::make_unique<RawConnection>(port_, Kept("qv/Page0.dat")));
        // Waiting for each answer leaves every connection idle between requests, holding a thread.
        ASSERT_EQ(kept.back()->ReceiveAnswers(1, 2s).size(), 1u) << i;
    }
    const auto start = std::chrono::steady_clock::now();
    // A seventeenth client must be served well within the 60-second idle time the Keep-Alive
    // header announces.
    const RawReply other = testing::Request(port_, "GET", "///qv/Page1.dat");
    EXPECT_EQ(other.status, 200);
    EXPECT_LT(std::chrono::steady_clock::now() - start, 2s) << "not after the idle time";
}

TEST_F(KeepAliveTest, StopEndsKeptConnectionsWithinASecond) {
    RawConnection connection(port_, Kept("qv/Page0.dat"));
    ASSERT_EQ(connection.ReceiveAnswers(1, 2s).size(), 1u);
    const auto start = std::chrono::steady_clock::now();
    // Stop must return within a second, even with an idle kept connection open.
    server_->Stop();
    EXPECT_LT(std::chrono::steady_clock::now() - start, 1s);
    EXPECT_FALSE(connection.Receive(1s));
}

TEST_F(KeepAliveTest, TrafficCountsTheBytesEachWayAndTheSegments) {
    const std::string first = Kept("qv/Page0.dat");
    const std::string second = Kept("qv/Page1.dat");
    RawConnection connection(port_, first);
    ASSERT_EQ(connection.ReceiveAnswers(1, 2s).size(), 1u);
    connection.Send(second);
    const std::vector<RawReply> answers = connection.ReceiveAnswers(2, 2s);
    ASSERT_EQ(answers.size(), 2u);
    const TrafficCount traffic = server_->Traffic();
    EXPECT_EQ(traffic.connections, 1u);
    // The requests have no body, so bytes received equal the two request heads exactly.
    EXPECT_EQ(traffic.bytesReceived, first.size() + second.size());
    EXPECT_EQ(traffic.bytesSent, answers[0].bytes.size() + answers[1].bytes.size());
    // At least the handshake's two segments in, one out, each request and answer.
    EXPECT_GE(traffic.segments, 6u);
}

}  // namespace
}  // namespace kestrova
