/*
 * Exercises the catalogue server's fault injection. A Fault set on a path, either in process or
 * through POST control requests, makes the answers for that path come with another status, late,
 * cut short, one byte at a time, endlessly in chunks, or not at all. The fixture serves a 100-line
 * document. Tests read the status, headers, body, timing and whether the server closed, and check
 * the label the request log gives to the fault played. ClearFaults and ClearRequests reset state
 * between cases that share one server, and Stop must end answers that are being held.
 */
#include <algorithm>
#include <cctype>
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
using testing::RawReply;
using testing::Request;

class FaultTest : public ::testing::Test {
  protected:
    void SetUp() override {
        for (int i = 0; i < 100; ++i)
            document_ += "line " + std::to_string(i) + "\r\n";
        served_.Write("qv/Page0.dat", document_);
    }

    RawReply Fetch() { return Request(port_, "GET", "///qv/Page0.dat"); }
    // This only builds the request text, for tests that open a RawConnection and read the reply as
    // it arrives.
    std::string FetchText() const { return testing::RequestText(port_, "GET", "///qv/Page0.dat"); }

    // Reads on; whether the headers and at least that many body bytes have come.
    static bool HasBodyBytes(testing::RawConnection& connection, std::size_t body) {
        // Each call reads for up to 10ms more, so polling from WaitFor keeps the connection
        // drained. If the blank line starts at byte 120, a body of 5 needs at least 120+4+5 = 129
        // bytes.
        connection.Receive(10ms);
        const std::size_t headerEnd = connection.bytes().find("\r\n\r\n");
        return headerEnd != std::string::npos && connection.bytes().size() >= headerEnd + 4 + body;
    }

    testing::ServedFolder served_;
    CatalogueServer* const server_ = &served_.server();
    const std::uint16_t port_ = served_.port();
    std::string document_;
};

TEST_F(FaultTest, StatusFaultAnswersWithItsStatusBodyAndHeaders) {
    struct Case {
        int status;
        std::string body;
        std::vector<std::pair<std::string, std::string>> headers;
    };
    // The 301 and 503 cases add headers that the fault must pass through unchanged, and the 301
    // and 204 cases have empty bodies.
    const Case cases[] = {
        {500, "server exploded", {}},
        {404, "gone", {}},
        {301, "", {{"Location", "http://127.0.0.1:1/elsewhere"}}},
        {204, "", {}},
        {503, "busy", {{"Retry-After", "5"}}},
    };
    for (const Case& c : cases) {
        Fault fault = Fault().Answer(c.status, c.body);
        for (const auto& [name, value] : c.headers)
            fault.Header(name, value);
        // Each SetFault replaces the previous case's fault on the same path.
        server_->SetFault("qv/Page0.dat", fault);
        const RawReply reply = Fetch();
        EXPECT_EQ(reply.status, c.status);
        EXPECT_EQ(reply.body, c.body) << c.status;
        for (const auto& [name, value] : c.headers) {
            // Headers are read back by their lowercase name, so the expected name is folded first.
            std::string lower = name;
            for (char& ch : lower)
                ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
            EXPECT_EQ(reply.Header(lower), value) << c.status;
        }
    }
    // Every fetch is logged, and the last one is the 503 case, labelled "status".
    ASSERT_FALSE(server_->Requests().empty());
    EXPECT_EQ(server_->Requests().back().fault, "status");
    EXPECT_EQ(server_->Requests().back().status, 503);
}

TEST_F(FaultTest, FaultsApplyToTheNormalizedPathOnly) {
    served_.Write("qv/Page1.dat", "other");
    // Four slashes on the fault's path and one or five on the requests all reduce to the same
    // path, while the other file is left untouched.
    server_->SetFault("////qv/Page0.dat", Fault().Answer(500, "x"));
    EXPECT_EQ(Request(port_, "GET", "/qv/Page0.dat").status, 500);
    EXPECT_EQ(Request(port_, "GET", "/////qv/Page0.dat").status, 500);
    EXPECT_EQ(Request(port_, "GET", "///qv/Page1.dat").status, 200);
}

TEST_F(FaultTest, DelayHoldsTheAnswerThenServesNormally) {
    server_->SetFault("qv/Page0.dat", Fault().Delay(400));
    const RawReply reply = Fetch();
    // The delay comes before the answer, which is then the file itself.
    EXPECT_GE(reply.elapsed, 400ms);
    EXPECT_EQ(reply.status, 200);
    EXPECT_EQ(reply.body, document_);
}

TEST_F(FaultTest, DelayCombinesWithAStatus) {
    server_->SetFault("qv/Page0.dat", Fault().Answer(500, "late").Delay(300));
    const RawReply reply = Fetch();
    EXPECT_GE(reply.elapsed, 300ms);
    EXPECT_EQ(reply.status, 500);
    EXPECT_EQ(reply.body, "late");
    // A combined fault is logged with its parts joined by "+".
    EXPECT_EQ(server_->Requests().back().fault, "delay+status");
}

TEST_F(FaultTest, StallSendsTheFirstBytesThenHoldsAndCloses) {
    // Sends the headers and 10 body bytes, holds for 500ms, then closes. Content-Length still
    // announces all 890 bytes, so the client sees a short body.
    server_->SetFault("qv/Page0.dat", Fault().Stall(10, 500));
    const RawReply reply = Fetch();
    EXPECT_EQ(reply.status, 200);
    EXPECT_EQ(reply.Header("content-length"), std::to_string(document_.size()));
    EXPECT_EQ(reply.body, document_.substr(0, 10));
    EXPECT_TRUE(reply.closedByServer);
    EXPECT_GE(reply.elapsed, 500ms);
    // The upper bound shows the server closes after the hold instead of leaving the connection
    // open.
    EXPECT_LT(reply.elapsed, 3000ms);
}

TEST_F(FaultTest, StallAfterNoBytesSendsOnlyTheHeaders) {
    server_->SetFault("qv/Page0.dat", Fault().Stall(0, 200));
    const RawReply reply = Fetch();
    EXPECT_EQ(reply.status, 200);
    EXPECT_EQ(reply.Header("content-length"), std::to_string(document_.size()));
    EXPECT_TRUE(reply.body.empty());
    EXPECT_TRUE(reply.closedByServer);
}

TEST_F(FaultTest, StopEndsAStalledOrTricklingResponseWithinASecond) {
    // The stall holds for a minute, and the trickle waits a full pace before its first body byte.
    // Without Stop ending them, neither would finish within the test's bounds.
    struct Case {
        const char* name;
        Fault fault;
        std::size_t sent;  // body bytes out before the server stops
    } cases[] = {
        {"stall", Fault().Stall(5, 60000), 5},
        {"trickle", Fault().Trickle(60000), 0},
    };
    for (const Case& c : cases) {
        // Each case runs its own server on the same folder, so stopping it leaves the fixture's
        // server running.
        CatalogueServer server(served_.served().string());
        const std::uint16_t port = server.Start();
        server.SetFault("qv/Page0.dat", c.fault);
        testing::RawConnection fetch(port, testing::RequestText(port, "GET", "///qv/Page0.dat"));
        // Stops once the headers and the first bytes are out and the fault holds.
        ASSERT_TRUE(testing::WaitFor([&] { return HasBodyBytes(fetch, c.sent); }, 3s)) << c.name;

        const auto stopStart = std::chrono::steady_clock::now();
        server.Stop();
        // Stop must return long before either fault's 60-second hold ends.
        EXPECT_LT(std::chrono::steady_clock::now() - stopStart, 1500ms) << c.name;

        const RawReply reply = fetch.Finish(5s);
        EXPECT_EQ(reply.status, 200) << c.name;
        // Only the bytes sent before Stop arrive, and the server closes the connection.
        EXPECT_EQ(reply.body, document_.substr(0, c.sent)) << c.name;
        EXPECT_TRUE(reply.closedByServer) << c.name;
        EXPECT_LT(reply.elapsed, 3000ms) << c.name;
    }
}

TEST_F(FaultTest, StalledAnswersDoNotHoldUpOtherRequests) {
    served_.Write("qv/Page1.dat", "other");
    server_->SetFault("qv/Page0.dat", Fault().Stall(1, 5000));
    // Each RawConnection is held by pointer, so the vector only moves pointers as it grows.
    std::vector<std::unique_ptr<testing::RawConnection>> stalled;
    for (int i = 0; i < 10; ++i) {
        stalled.push_back(std::make_unique<testing::RawConnection>(port_, FetchText()));
    }
    // Every one of them has its first byte and holds a connection of the server.
    ASSERT_TRUE(testing::WaitFor(
        [&] {
            bool all = true;
            for (auto& connection : stalled)
                all = HasBodyBytes(*connection, 1) && all;
            return all;
        },
        3s));

    // With ten connections held for five seconds, this fetch must still be answered within a
    // second.
    const RawReply other = Request(port_, "GET", "///qv/Page1.dat");
    EXPECT_EQ(other.body, "other");
    EXPECT_LT(other.elapsed, 1000ms);

    // Stop ends the held answers, and each one has sent just its first byte.
    server_->Stop();
    for (auto& connection : stalled)
        EXPECT_EQ(connection->Finish(5s).body, document_.substr(0, 1));
}

// When each byte of the body came, with the moment the headers were complete in front.
std::vector<std::chrono::milliseconds> BodyArrivals(const RawReply& reply) {
    const std::size_t headerEnd = reply.bytes.find("\r\n\r\n") + 4;
    std::vector<std::chrono::milliseconds> times;
    std::size_t seen = 0;
    // arrivals holds the time and the running byte total of each read. With headers ending at 50
    // and reads (10ms, 50), (70ms, 51) and (130ms, 52), the result is 10, 70, 130: the header
    // moment, then one time per body byte.
    for (const auto& [time, total] : reply.arrivals) {
        if (total >= headerEnd && times.empty()) {
            times.push_back(time);
        }
        // Bytes already counted by an earlier read, or still part of the headers, are skipped.
        for (std::size_t at = std::max(seen, headerEnd); at < total; ++at) {
            times.push_back(time);
        }
        seen = total;
    }
    return times;
}

TEST_F(FaultTest, TrickleSendsTheBodyOneByteAtATime) {
    const std::string small = "kestrova";
    served_.Write("qv/Small.dat", small);
    constexpr int kPaceMs = 60;
    struct Case {
        const char* name;
        Fault fault;          // set in-process unless control is given
        const char* control;  // a control request that sets the fault instead
        int status;
        std::string body;    // what arrives in the end
        std::size_t length;  // what Content-Length announces
        const char* played;
    } cases[] = {
        {"the document", Fault().Trickle(kPaceMs), nullptr, 200, small, small.size(), "trickle"},
        {"a status with a header and a body",
         Fault().Answer(503, "busy").Header("Retry-After", "5").Trickle(kPaceMs), nullptr, 503,
         "busy", 4, "status+trickle"},
        {"set through the control request", Fault(), "/-/fault?path=qv/Small.dat&trickle_ms=60",
         200, small, small.size(), "trickle"},
        {"the first bytes, then a stall", Fault().Trickle(kPaceMs).Stall(3, 100), nullptr, 200,
         small.substr(0, 3), small.size(), "trickle+stall"},
    };
    for (const Case& c : cases) {
        // Faults are cleared first so that a control-set fault does not add to the previous case's
        // fault.
        server_->ClearFaults();
        if (c.control) {
            // trickle_ms=60 matches kPaceMs, so the timing check below holds for this case too.
            ASSERT_EQ(Request(port_, "POST", c.control).status, 200) << c.name;
        } else {
            server_->SetFault("qv/Small.dat", c.fault);
        }
        const RawReply reply = Request(port_, "GET", "///qv/Small.dat");
        EXPECT_EQ(reply.status, c.status) << c.name;
        EXPECT_EQ(reply.body, c.body) << c.name << ": every byte the fault lets through arrives";
        // Content-Length announces the full 8 bytes even when the stall cuts the body at 3, while
        // the 503 body "busy" announces 4.
        EXPECT_EQ(reply.Header("content-length"), std::to_string(c.length)) << c.name;
        EXPECT_TRUE(reply.closedByServer) << c.name;
        if (c.status == 503) {
            EXPECT_EQ(reply.Header("retry-after"), "5") << c.name;
        }
        // The headers first, then every byte on its own, none sooner than about a pace apart
        // (half a pace allows for the scheduler).
        const std::vector<std::chrono::milliseconds> times = BodyArrivals(reply);
        // There is one time for the headers plus one per body byte: 9 for "kestrova", 5 for
        // "busy", and 4 for the stalled case.
        ASSERT_EQ(times.size(), c.body.size() + 1) << c.name;
        for (std::size_t i = 1; i < times.size(); ++i) {
            // Each gap, including the one between the headers and the first byte, must be at least
            // 30ms.
            EXPECT_GE(times[i] - times[i - 1], std::chrono::milliseconds(kPaceMs / 2))
                << c.name << ": byte " << i - 1;
        }
        EXPECT_EQ(server_->Requests().back().fault, c.played) << c.name;
    }
}

// The first bytes (up to about most) of a chunked reply's body, as far as whole chunks have
// come.
std::string DechunkedBody(const std::string& bytes, std::size_t most) {
    // Without a complete header block, there is no body yet.
    std::size_t at = bytes.find("\r\n\r\n");
    if (at == std::string::npos) {
        return {};
    }
    at += 4;
    std::string body;
    for (;;) {
        const std::size_t lineEnd = bytes.find("\r\n", at);
        if (lineEnd == std::string::npos) {
            return body;
        }
        // Each chunk is a hex size line, the data and a line end. For example, "5\r\nhello\r\n"
        // appends hello and moves at on by 10 bytes.
        const std::size_t size = std::stoul(bytes.substr(at, lineEnd - at), nullptr, 16);
        // Parsing stops at the last chunk, at a chunk not yet fully received, or once most is
        // reached. Only whole chunks are kept, so the result can exceed most by up to one chunk.
        if (size == 0 || lineEnd + 2 + size + 2 > bytes.size() || body.size() >= most) {
            return body;
        }
        body += bytes.substr(lineEnd + 2, size);
        at = lineEnd + 2 + size + 2;
    }
}

TEST_F(FaultTest, EndlessSendsTheBodyOverAndOverInChunksUntilTheClientHangsUp) {
    // The third case expects a body of "0" to repeat for a status given without a body.
    struct Case {
        const char* name;
        Fault fault;          // set in-process unless control is given
        const char* control;  // a control request that sets the fault instead
        int status;
        std::string repeated;  // what the body repeats
        const char* played;
    } cases[] = {
        {"the document", Fault().Endless(), nullptr, 200, document_, "endless"},
        {"a status with a body, set through the control request", Fault(),
         "/-/fault?path=qv/Page0.dat&status=503&body=busy&endless=1", 503, "busy",
         "status+endless"},
        {"a status without a body", Fault().Answer(200).Endless(), nullptr, 200, "0",
         "status+endless"},
    };
    for (const Case& c : cases) {
        server_->ClearFaults();
        if (c.control) {
            ASSERT_EQ(Request(port_, "POST", c.control).status, 200) << c.name;
        } else {
            server_->SetFault("qv/Page0.dat", c.fault);
        }
        std::string body;
        {
            testing::RawConnection fetch(port_, FetchText());
            // Far more than one body's worth arrives, and the server does not end it.
            const std::size_t wanted = 100 * 1024;
            ASSERT_TRUE(testing::WaitFor(
                [&] {
                    fetch.Receive(2ms);
                    return DechunkedBody(fetch.bytes(), wanted).size() >= wanted;
                },
                5s))
                << c.name;
            // One more short read must still bring bytes, which shows the server has not ended the
            // body.
            EXPECT_TRUE(fetch.Receive(2ms)) << c.name << ": the server keeps the body going";
            body = DechunkedBody(fetch.bytes(), wanted);
            // Finishing with no wait returns the status and headers already received.
            const RawReply head = fetch.Finish(0ms);
            EXPECT_EQ(head.status, c.status) << c.name;
            EXPECT_EQ(head.Header("transfer-encoding"), "chunked") << c.name;
            EXPECT_FALSE(head.HasHeader("content-length")) << c.name;
        }  // the client hangs up
        // Each slice the length of the repeated text must equal it. The last slice may be cut
        // short, and it is compared with the same-length prefix.
        for (std::size_t at = 0; at < body.size(); at += c.repeated.size()) {
            ASSERT_EQ(body.substr(at, c.repeated.size()), c.repeated.substr(0, body.size() - at))
                << c.name << ": at byte " << at;
        }
        // The connection's thread is free again once the client has gone.
        server_->ClearFaults();
        EXPECT_EQ(Fetch().body, document_) << c.name;
        // Waits for two log entries, because the endless request is expected as the second to
        // last.
        ASSERT_TRUE(testing::WaitFor([&] { return server_->Requests().size() >= 2; }, 3s));
        const std::vector<RequestRecord> requests = server_->Requests();
        EXPECT_EQ(requests[requests.size() - 2].fault, c.played) << c.name;
        // Clearing the log lets the next case count its two entries from zero.
        server_->ClearRequests();
    }
}

TEST_F(FaultTest, StopEndsAnEndlessBodyWithinASecond) {
    server_->SetFault("qv/Page0.dat", Fault().Endless());
    testing::RawConnection fetch(port_, FetchText());
    // 10 KiB received shows the endless body is under way before Stop.
    ASSERT_TRUE(testing::WaitFor([&] { return HasBodyBytes(fetch, 10 * 1024); }, 3s));

    const auto stopStart = std::chrono::steady_clock::now();
    server_->Stop();
    EXPECT_LT(std::chrono::steady_clock::now() - stopStart, 1500ms);
    // Stop ends the endless body, and the client sees the server close.
    EXPECT_TRUE(fetch.Finish(5s).closedByServer);
}

TEST_F(FaultTest, DropClosesTheConnectionWithoutAnyByte) {
    server_->SetFault("qv/Page0.dat", Fault().Drop());
    const RawReply reply = Fetch();
    EXPECT_TRUE(reply.closedByServer);
    // With no byte at all there is no status line, so status reads 0, and the log records status 0
    // with "drop".
    EXPECT_TRUE(reply.bytes.empty());
    EXPECT_EQ(reply.status, 0);
    ASSERT_EQ(server_->Requests().size(), 1u);
    EXPECT_EQ(server_->Requests()[0].status, 0);
    EXPECT_EQ(server_->Requests()[0].fault, "drop");
}

TEST_F(FaultTest, TimesLimitsTheFaultToTheNextRequests) {
    // Times(2) makes the fault last for two requests, so the third gets the file. The same holds
    // for a drop limited to one request.
    server_->SetFault("qv/Page0.dat", Fault().Answer(503, "busy").Times(2));
    EXPECT_EQ(Fetch().status, 503);
    EXPECT_EQ(Fetch().status, 503);
    const RawReply third = Fetch();
    EXPECT_EQ(third.status, 200);
    EXPECT_EQ(third.body, document_);

    server_->SetFault("qv/Page0.dat", Fault().Drop().Times(1));
    EXPECT_TRUE(Fetch().bytes.empty());
    EXPECT_EQ(Fetch().body, document_);
}

TEST_F(FaultTest, FaultWithoutTimesStaysUntilCleared) {
    // This fault is only a status, and it stays across all three fetches.
    server_->SetFault("qv/Page0.dat", Fault().Answer(500));
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(Fetch().status, 500);
    server_->ClearFaults();
    EXPECT_EQ(Fetch().status, 200);
}

TEST_F(FaultTest, ControlRequestsSetAndClearFaults) {
    // The control path is normalized like a request path, %20 in a header value becomes a space,
    // and times=1 limits the fault to one fetch.
    const RawReply set = Request(port_, "POST",
                                 "/-/fault?path=///qv/Page0.dat&status=301&body=moved&times=1"
                                 "&header=Location:%20http://127.0.0.1:9/x&header=X-Test:1");
    EXPECT_EQ(set.status, 200);
    const RawReply faulty = Fetch();
    EXPECT_EQ(faulty.status, 301);
    EXPECT_EQ(faulty.body, "moved");
    EXPECT_EQ(faulty.Header("location"), "http://127.0.0.1:9/x");
    EXPECT_EQ(faulty.Header("x-test"), "1");
    EXPECT_EQ(Fetch().status, 200);

    // stall_after and stall_ms are the control form of Stall(3, 100).
    EXPECT_EQ(
        Request(port_, "POST", "/-/fault?path=qv/Page0.dat&stall_after=3&stall_ms=100").status,
        200);
    EXPECT_EQ(Fetch().body, document_.substr(0, 3));
    EXPECT_EQ(Request(port_, "POST", "/-/fault?path=qv/Page0.dat&drop=1").status, 200);
    EXPECT_TRUE(Fetch().bytes.empty());
    // The clear target is normalized too, and clearing removes the drop.
    EXPECT_EQ(Request(port_, "POST", "////-/clear").status, 200);
    EXPECT_EQ(Fetch().body, document_);
}

TEST_F(FaultTest, ControlRequestsRefuseBadParameters) {
    // Refused inputs: no path, a non-numeric status, a header without a colon, and a non-numeric
    // trickle_ms. An unknown control target gets 404.
    for (const char* target : {"/-/fault?status=500", "/-/fault?path=qv/Page0.dat&status=abc",
                               "/-/fault?path=qv/Page0.dat&header=NoColon",
                               "/-/fault?path=qv/Page0.dat&trickle_ms=soon"}) {
        EXPECT_EQ(Request(port_, "POST", target).status, 400) << target;
    }
    EXPECT_EQ(Request(port_, "POST", "/-/nothing").status, 404);
    EXPECT_EQ(Fetch().status, 200);  // nothing was set
}

}  // namespace
}  // namespace kestrova
