/*
 * Tests the HTTP fetching layer against a catalogue server on loopback that serves a folder and
 * can be given faults per document, such as error answers, drops, stalls, trickles and closed
 * connections. Each test sets faults on the fixture's server, fetches once through FetchDocument
 * or through FetchWithFailover, then checks the result, the requests the server recorded and the
 * fakes that collect messages and the program's ending. The failover tests share one server index,
 * message list and lifetime fake with the fetch, so their effects are read back from the fixture
 * afterwards. A raw-socket server then checks that an endless body is cut off at its bound, and
 * the last test checks how WireUrl escapes a URL.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "net/CurlTransport.h"
#include "net/Fetch.h"
#include "platform/GbkCodec.h"
#include "platform/ReadError.h"
#include "tests/support/FastClock.h"
#include "tests/support/PlatformFakes.h"
#include "tests/support/ServedFolder.h"

namespace kestrova {
namespace {

using std::chrono::milliseconds;

// A bound far above the small documents of the tests that are not about bounds.
constexpr std::size_t kAnyLimit = 1 << 20;

// A catalogue server on a loopback port of its own, serving a folder with one document.
class FetchTest : public ::testing::Test {
  protected:
    // config.xml holds two CRLF-ended lines, which the tests expect back as the lines "first" and
    // "second" with the line ends removed; empty.dat is a document of zero bytes.
    FetchTest() {
        catalogue_.Write("qv/config.xml", "first\r\nsecond\r\n");
        catalogue_.Write("qv/empty.dat", "");
    }

    // The base URL already ends in slashes, so the path's own leading slash is added to them; this
    // gives the "////qv/config.xml" request path checked below.
    std::string Url(const std::string& path) { return table_.At(0) + path; }
    // Runs a failover fetch with the fixture's shared index, messages and lifetime, so a test
    // reads serverIndex_, messages_ and lifetime_ afterwards to see where it stopped, which boxes
    // it showed and whether the program was told to end.
    FetchResult Failover(std::string_view path, bool report,
                         milliseconds timeout = milliseconds(3000)) {
        FailoverContext context{transport_, table_, serverIndex_, messages_, lifetime_};
        return FetchWithFailover(context, path,
                                 {.readTimeout = timeout,
                                  .reportEachAttempt = report,
                                  .finalMessage = "FINAL",
                                  .byteLimit = kAnyLimit,
                                  .overallTimeout = std::nullopt,
                                  .givesWayToInput = false});
    }

    // Declaration order matters here: members are built in this order, so catalogue_ must come
    // before server_ and table_, whose initializers read it.
    testing::ServedFolder catalogue_;
    CatalogueServer* const server_ = &catalogue_.server();
    // Both networks name the same host, so every index of the table reaches this one server and
    // its request count adds up every attempt of a failover.
    ServerTable table_{catalogue_.host(), catalogue_.host()};
    CurlTransport transport_;
    // FetchWithFailover starts at this index and leaves it at the index of the last attempt, which
    // later fetches start from.
    std::int32_t serverIndex_ = 0;
    testing::FakeMessages messages_;
    testing::FakeLifetime lifetime_;
};

// Any answer other than a complete 200, including a redirect, must fail with no lines, and exactly
// one request must reach the server, so nothing is followed or retried.
TEST_F(FetchTest, SucceedsOnlyOnACompleteTwoHundred) {
    struct Case {
        const char* name;
        std::optional<Fault> fault;
        bool ok;
    } cases[] = {
        {"plain 200", std::nullopt, true},
        {"204", Fault().Answer(204), false},
        {"301 is not followed", Fault().Answer(301, "moved").Header("Location", "/qv/empty.dat"),
         false},
        {"404 with a body", Fault().Answer(404, "not here\r\n"), false},
        {"500", Fault().Answer(500, "oops"), false},
        {"dropped connection", Fault().Drop(), false},
    };
    for (const Case& c : cases) {
        // Faults and recorded requests are cleared for each case so the count of one request
        // refers to this case alone.
        server_->ClearFaults();
        server_->ClearRequests();
        if (c.fault) {
            server_->SetFault("qv/config.xml", *c.fault);
        }
        // A transport of its own, so the request goes on a new connection: a drop on one the
        // transport kept from the case before would be sent again on another.
        CurlTransport transport;
        const FetchResult result =
            FetchDocument(transport, Url("/qv/config.xml"), milliseconds(3000), kAnyLimit);
        EXPECT_EQ(result.ok, c.ok) << c.name;
        if (c.ok) {
            EXPECT_EQ(result.lines.to_vector(), (std::vector<std::string>{"first", "second"}));
        } else {
            EXPECT_EQ(result.lines.size(), 0u) << c.name;
        }
        EXPECT_EQ(server_->Requests().size(), 1u) << c.name << ": one request, nothing followed";
    }
}

// With no read time-out given, a 200 with an empty body is still ok, only with zero lines.
TEST_F(FetchTest, AnEmptyTwoHundredIsASuccessWithNoLines) {
    const FetchResult result =
        FetchDocument(transport_, Url("/qv/empty.dat"), std::nullopt, kAnyLimit);
    EXPECT_TRUE(result.ok);
    EXPECT_EQ(result.lines.size(), 0u);
}

// With the listener stopped the connection is refused; the one-second time-out keeps the test
// short either way.
TEST_F(FetchTest, NoServerListeningIsAFailure) {
    server_->Stop();
    EXPECT_FALSE(
        FetchDocument(transport_, Url("/qv/config.xml"), milliseconds(1000), kAnyLimit).ok);
}

// Checks the request line and headers the server received for one plain fetch.
TEST_F(FetchTest, SendsThePlainRequestOfTheClassicClient) {
    ASSERT_TRUE(FetchDocument(transport_, Url("/qv/config.xml"), std::nullopt, kAnyLimit).ok);
    const auto requests = server_->Requests();
    ASSERT_EQ(requests.size(), 1u);
    const RequestRecord& r = requests[0];
    EXPECT_EQ(r.method, "GET");
    EXPECT_EQ(r.version, "HTTP/1.1");
    EXPECT_EQ(r.rawPath, "////qv/config.xml");  // base URL "http://host///" + "/qv/..."
    EXPECT_EQ(r.Header("User-Agent"), "Mozilla/3.0 (compatible; Indy Library)");
    EXPECT_EQ(r.Header("Accept"), "text/html, */*");
    EXPECT_EQ(r.Header("Cookie"), "");
}

// The stall lasts 5000 ms, far past the time-out, so the attempt must end on the 300-ms time-out;
// a time-out rounded up to a whole second would take at least 1000 ms and break the 900-ms upper
// bound.
TEST_F(FetchTest, ReadTimeOutCountsTimeWithoutDataInMilliseconds) {
    // A body that stalls after a few bytes ends the attempt soon after the time-out...
    server_->SetFault("qv/config.xml", Fault().Stall(4, 5000));
    auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(FetchDocument(transport_, Url("/qv/config.xml"), milliseconds(300), kAnyLimit).ok);
    auto elapsed = std::chrono::steady_clock::now() - start;
    EXPECT_GE(elapsed, milliseconds(300));
    EXPECT_LT(elapsed, milliseconds(900)) << "the time-out must not be rounded up to seconds";

    // ...while a slow first byte within the time-out is still a success.
    server_->ClearFaults();
    // A 150-ms wait before the answer is within the 1000-ms time-out, so the fetch still succeeds.
    server_->SetFault("qv/config.xml", Fault().Delay(150));
    EXPECT_TRUE(FetchDocument(transport_, Url("/qv/config.xml"), milliseconds(1000), kAnyLimit).ok);
}

// Only the overall bound can end this transfer: it must last at least its 700 ms and not much
// longer, with 600 ms of slack for a busy machine, and ends with status 0 and no complete body.
TEST_F(FetchTest, TheOverallBoundEndsATransferThatNeverFallsSilentLongEnough) {
    // One byte every 100 ms never lets the 300-ms read time-out fire.
    server_->SetFault("qv/config.xml", Fault().Trickle(100));
    HttpRequest request;
    request.url = Url("/qv/config.xml");
    request.readTimeout = milliseconds(300);
    request.overallTimeout = milliseconds(700);
    const auto start = std::chrono::steady_clock::now();
    const HttpResponse response = transport_.NewClient()->Get(request);
    const auto elapsed = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(response.status, 0);
    EXPECT_FALSE(response.complete);
    EXPECT_GE(elapsed, milliseconds(700));
    EXPECT_LT(elapsed, milliseconds(1300));
}

// A server that trickles a byte every 5 s (by a clock twenty times faster than the real one)
// never falls silent long enough for a read time-out: each kind of request still ends
// within its bound, while a server that sends steadily is not cut off.
TEST_F(FetchTest, EveryKindOfRequestEndsWithinItsBoundOnATricklingServer) {
    // Times in this test are read from the fast clock, so a bound of 60000 ms there is 3000 real
    // ms at a factor of 20.
    const TransferClock clock = testing::FastClock(20);
    CurlTransport transport(clock);
    catalogue_.Write("qv/Page0.dat", std::string(10000, 'x'));  // 500 s at a byte per 5 s
    catalogue_.Write("qv/Page1.dat", std::string(1 << 20, 'y'));
    struct Case {
        const char* name;
        std::optional<milliseconds> readTimeout;
        std::optional<milliseconds> overallTimeout;
        const char* path;
        std::optional<Fault> fault;
        bool complete;
        milliseconds mostTime;  // by the fast clock
    } cases[] = {
        {"a read time-out only, as the queue's", milliseconds(15000), std::nullopt, "/qv/Page0.dat",
         Fault().Trickle(250), false, milliseconds(60000)},
        {"no bound named, as the dialog's", std::nullopt, std::nullopt, "/qv/Page0.dat",
         Fault().Trickle(250), false, milliseconds(60000)},
        {"an overall bound, as the poll's", milliseconds(30000), milliseconds(15000),
         "/qv/Page0.dat", Fault().Trickle(250), false, milliseconds(25000)},
        // The silence of the default read time-out: three real seconds, which no pause of a
        // busy test machine reaches.
        {"no bound named, served steadily", std::nullopt, std::nullopt, "/qv/Page1.dat",
         std::nullopt, true, milliseconds(60000)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server_->ClearFaults();
        if (c.fault) {
            // substr(1) drops the URL path's leading slash, since faults are keyed by the path
            // inside the served folder, such as "qv/Page0.dat".
            server_->SetFault(std::string(c.path).substr(1), *c.fault);
        }
        HttpRequest request;
        request.url = Url(c.path);
        request.readTimeout = c.readTimeout;
        request.overallTimeout = c.overallTimeout;
        // start is taken from the same fast clock as mostTime and the cancel check, so every
        // elapsed time here is in fast-clock units.
        const auto start = clock();
        // Ten minutes are far more than any bound here: a transfer still running then has
        // none, and the test ends it.
        request.cancelled = [&] { return clock() - start > std::chrono::minutes(10); };
        // A new client per case from the fast-clock transport, so its bounds are measured on that
        // clock.
        const HttpResponse response = transport.NewClient()->Get(request);
        EXPECT_LT(clock() - start, c.mostTime);
        EXPECT_EQ(response.complete, c.complete) << response.error;
        // An incomplete transfer must report status 0, not whatever status the server had already
        // sent.
        EXPECT_EQ(response.status, c.complete ? 200 : 0);
    }
}

// Every attempt gets a 500: starting at index 0 the loop makes six requests and stops at index 5;
// with reportEachAttempt false, the final message is the only box, and the program is told to end.
TEST_F(FetchTest, FailoverFromIndexZeroTriesAllSixThenEndsTheProgram) {
    server_->SetFault("qv/config.xml", Fault().Answer(500));
    const FetchResult result = Failover("/qv/config.xml", false);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(server_->Requests().size(), 6u);
    EXPECT_EQ(serverIndex_, 5);
    EXPECT_EQ(messages_.messages, std::vector<std::string>{"FINAL"});
    EXPECT_TRUE(lifetime_.ending);
}

// Starting at index 4 only indexes 4 and 5 are left: two requests, one box per failed attempt,
// then the final one, three in all; the attempt boxes are GBK text, so they are converted before
// being compared.
TEST_F(FetchTest, FailoverFromIndexFourReportsEachAttemptThenTheFinalMessage) {
    server_->SetFault("qv/Changer0.dat", Fault().Drop());
    serverIndex_ = 4;
    EXPECT_FALSE(Failover("/qv/Changer0.dat", true).ok);
    EXPECT_EQ(server_->Requests().size(), 2u);
    ASSERT_EQ(messages_.messages.size(), 3u);
    EXPECT_EQ(GbkToUtf8(messages_.messages[0]), "与#4号主机通信失败,尝试连接下一台服务器!");
    EXPECT_EQ(GbkToUtf8(messages_.messages[1]), "与#5号主机通信失败,尝试连接下一台服务器!");
    EXPECT_EQ(messages_.messages[2], "FINAL");
    EXPECT_TRUE(lifetime_.ending);
}

// The 503 is served once: index 0 fails and shows a box, index 1 answers with both lines, and the
// index stays at 1 for later fetches.
TEST_F(FetchTest, FailoverStopsAtTheFirstAnswerAndKeepsThatIndex) {
    server_->SetFault("qv/config.xml", Fault().Answer(503, "busy").Times(1));
    const FetchResult result = Failover("/qv/config.xml", true);
    EXPECT_TRUE(result.ok);
    EXPECT_EQ(result.lines.size(), 2u);
    EXPECT_EQ(serverIndex_, 1);
    EXPECT_EQ(messages_.messages.size(), 1u);  // the failed attempt at index 0
    EXPECT_FALSE(lifetime_.ending);
}

// A 204 counts as an answer, so the two attempts that get it move on to the next index with no
// box, and the fetch ends ok at index 2.
TEST_F(FetchTest, AnAcceptedNonTwoHundredCodeAdvancesSilently) {
    server_->SetFault("qv/config.xml", Fault().Answer(204).Times(2));
    EXPECT_TRUE(Failover("/qv/config.xml", true).ok);
    EXPECT_EQ(serverIndex_, 2);
    EXPECT_TRUE(messages_.messages.empty());
}

// The first attempt stalls after two bytes and ends at its 300-ms time-out with a box; the second,
// at index 1, is served whole.
TEST_F(FetchTest, AStalledFeedEndsEachAttemptAtItsTimeOut) {
    server_->SetFault("qv/Changer0.dat", Fault().Stall(2, 5000).Times(1));
    catalogue_.Write("qv/Changer0.dat", "s\r\n1\r\nt\r\n3\r\n");
    EXPECT_TRUE(Failover("/qv/Changer0.dat", true, milliseconds(300)).ok);
    EXPECT_EQ(serverIndex_, 1);
    EXPECT_EQ(messages_.messages.size(), 1u);
}

// A document of exactly the bound is accepted and one byte more is refused with a ReadError
// carrying DocumentTooLargeText; in the third case only the first bytes arrive before a 20-s
// stall, and the refusal still must not wait for the rest.
TEST_F(FetchTest, ADocumentOverItsBoundIsRefusedWithTheErrorBox) {
    constexpr std::size_t limit = 1000;
    struct Case {
        const char* name;
        std::size_t bytes;
        std::optional<Fault> fault;
        bool refused;
    } cases[] = {
        {"at the bound", limit, std::nullopt, false},
        {"one byte over", limit + 1, std::nullopt, true},
        {"far over, stalling after its first bytes", 1 << 20, Fault().Stall(100, 20000), true},
    };
    for (const Case& c : cases) {
        server_->ClearFaults();
        server_->ClearRequests();
        catalogue_.Write("qv/Page0.dat", std::string(c.bytes, 'x'));
        if (c.fault) {
            server_->SetFault("qv/Page0.dat", *c.fault);
        }
        const std::string url = Url("/qv/Page0.dat");
        const auto start = std::chrono::steady_clock::now();
        std::string error;
        try {
            // When the fetch throws, this expectation is skipped; it only checks the case at the
            // bound, which must succeed.
            EXPECT_TRUE(FetchDocument(transport_, url, milliseconds(10000), limit).ok) << c.name;
        } catch (const ReadError& e) {
            error = e.what();
        }
        // error stays empty when nothing was thrown, so a case that is not refused must not throw.
        EXPECT_EQ(error, c.refused ? DocumentTooLargeText(url, limit) : "") << c.name;
        // Waiting for the rest would take the 10-s read time-out at least.
        EXPECT_LT(std::chrono::steady_clock::now() - start, milliseconds(5000))
            << c.name << ": refused without waiting for the rest";
        // The refused fetch is not retried: one request per case.
        EXPECT_EQ(server_->Requests().size(), 1u) << c.name;
    }
}

// A server that sends a document over its bound has failed like one that sends nothing: the
// next base URL is tried, and when none is left the final message ends the program.
TEST_F(FetchTest, AnOversizedAnswerIsAFailedAttempt) {
    // The real document is served whenever the fault has run out, and the 5000-byte answer is over
    // the byte limit of 4000 given below.
    catalogue_.Write("qv/Changer0.dat", "s\r\n1\r\nt\r\n3\r\n");
    const std::string oversized(5000, '1');
    struct Case {
        const char* name;
        int times;  // the attempts that get the oversized answer; -1: every one
        bool ok;
        std::int32_t serverIndex;
        std::size_t attemptMessages;
    } cases[] = {
        {"the first server only", 1, true, 1, 1},
        {"every server", -1, false, 5, 6},
    };
    // With the oversized answer once, index 0 fails and index 1 succeeds: one box, index 1. With
    // it every time, all six attempts fail: six boxes, the final one, index 5 and the program's
    // end.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server_->ClearRequests();
        server_->SetFault("qv/Changer0.dat", Fault().Answer(200, oversized).Times(c.times));
        serverIndex_ = 0;
        messages_.messages.clear();
        lifetime_.ending = false;
        FailoverContext context{transport_, table_, serverIndex_, messages_, lifetime_};

        const FetchResult result = FetchWithFailover(context, "/qv/Changer0.dat",
                                                     {.readTimeout = milliseconds(3000),
                                                      .reportEachAttempt = true,
                                                      .finalMessage = "FINAL",
                                                      .byteLimit = 4000,
                                                      .overallTimeout = std::nullopt,
                                                      .givesWayToInput = false});

        EXPECT_EQ(result.ok, c.ok);
        EXPECT_EQ(serverIndex_, c.serverIndex);
        // The loop starts at index 0 and makes one request per attempt, so the count of requests
        // is the last index plus one.
        EXPECT_EQ(server_->Requests().size(), static_cast<std::size_t>(c.serverIndex) + 1);
        std::vector<std::string> expected;
        for (std::int32_t i = 0; i < static_cast<std::int32_t>(c.attemptMessages); ++i) {
            expected.push_back(AttemptFailedMessage(i));
        }
        if (!c.ok) {
            expected.push_back("FINAL");
        }
        EXPECT_EQ(messages_.messages, expected);
        EXPECT_EQ(lifetime_.ending, !c.ok);
        // Cleared at the end of each case so the fault of this case, which in the second case
        // never runs out, does not reach the next one.
        server_->ClearFaults();
    }
}

// The first fetch gets the document's tag, its time and the server's date, which the cases then
// send back, in whole or in part, as validators.
TEST_F(FetchTest, OnlyAnAttemptThatAskedWhetherTheDocumentChangedTakesA304AsNothingNew) {
    const FetchResult first = Failover("/qv/config.xml", true);
    ASSERT_TRUE(first.ok);
    EXPECT_EQ(first.url, Url("/qv/config.xml"));
    ASSERT_FALSE(first.validators.etag.empty());
    ASSERT_FALSE(first.validators.lastModified.empty());
    ASSERT_FALSE(first.date.empty());
    struct Case {
        const char* name;
        CacheValidators sent;
        std::optional<Fault> fault;
        bool notModified;
        std::int32_t index;    // where the failover ends
        std::size_t messages;  // per-attempt boxes
    } cases[] = {
        {"the version the server has", first.validators, std::nullopt, true, 0, 0},
        {"its time alone", {"", first.validators.lastModified}, std::nullopt, true, 0, 0},
        {"another version", {"\"other\"", ""}, std::nullopt, false, 0, 0},
        {"a 304 to an attempt that asked nothing", {}, Fault().Answer(304).Times(1), false, 1, 1},
    };
    for (const Case& c : cases) {
        server_->ClearFaults();
        server_->ClearRequests();
        messages_.messages.clear();
        serverIndex_ = 0;
        if (c.fault) {
            server_->SetFault("qv/config.xml", *c.fault);
        }
        std::vector<std::string> asked;
        FailoverContext context{transport_, table_, serverIndex_, messages_, lifetime_};
        // Positional fields, in order: read time-out, report each attempt, final message and byte
        // limit.
        FailoverOptions options{milliseconds(3000), true, "FINAL", kAnyLimit};
        // Called once per attempt with that attempt's URL and records it, so the number of calls
        // is the last index plus one.
        options.validatorsFor = [&](std::string_view url) {
            asked.emplace_back(url);
            return c.sent;
        };
        const FetchResult result = FetchWithFailover(context, "/qv/config.xml", options);
        EXPECT_TRUE(result.ok) << c.name;
        EXPECT_EQ(result.notModified, c.notModified) << c.name;
        EXPECT_EQ(result.lines.size(), c.notModified ? 0u : 2u) << c.name;
        EXPECT_EQ(serverIndex_, c.index) << c.name;
        EXPECT_EQ(messages_.messages.size(), c.messages) << c.name;
        EXPECT_EQ(asked.size(), static_cast<std::size_t>(c.index) + 1)
            << c.name << ": each attempt";
        // front() is the request of the first attempt, the one at index 0.
        const RequestRecord sent = server_->Requests().front();
        EXPECT_EQ(sent.Header("If-None-Match"), c.sent.etag) << c.name;
        // The time is sent only where there is no tag: in the case with both validators the
        // If-Modified-Since header must be empty.
        EXPECT_EQ(sent.Header("If-Modified-Since"),
                  c.sent.etag.empty() ? c.sent.lastModified : std::string())
            << c.name << ": the time only where there is no tag";
        // When the whole document came back, its validators must be those of the first fetch,
        // since the document did not change.
        if (!c.notModified) {
            EXPECT_EQ(result.validators, first.validators) << c.name;
        }
    }
    EXPECT_FALSE(lifetime_.ending);
}

// Five fetches are made: one of empty.dat, then four failovers of config.xml. Kept open, all five
// share one connection; closed after each config.xml answer, connections 1 to 4 serve them, four
// in all; closed once as a request arrives, that request is sent again on a second connection,
// giving six requests, with no box and no move off index 0.
TEST_F(FetchTest, FetchesShareOneKeptConnectionAndReplaceALostOneSilently) {
    struct Case {
        const char* name;
        std::optional<Fault> fault;  // on qv/config.xml
        std::uint64_t connections;
        std::size_t requests;
    } cases[] = {
        {"the server keeps it open", std::nullopt, 1, 5},
        {"the server closes it after each answer", Fault().CloseAfter(), 4, 5},
        {"the server closes it as the next request comes", Fault().CloseAtNextRequest().Times(1), 2,
         6},
    };
    for (const Case& c : cases) {
        server_->ClearFaults();
        if (c.fault) {
            server_->SetFault("qv/config.xml", *c.fault);
        }
        // A new transport, so no connection is left over from an earlier case.
        CurlTransport transport;  // no connection of an earlier case
        server_->ClearRequests();
        messages_.messages.clear();
        // The server's count of connections covers the whole test, so only the difference from
        // here is compared.
        const std::uint64_t before = server_->ConnectionsAccepted();
        EXPECT_TRUE(
            FetchDocument(transport, Url("/qv/empty.dat"), milliseconds(3000), kAnyLimit).ok)
            << c.name;
        for (int i = 0; i < 4; ++i) {
            FailoverContext context{transport, table_, serverIndex_, messages_, lifetime_};
            EXPECT_TRUE(FetchWithFailover(context, "/qv/config.xml",
                                          {milliseconds(3000), true, "FINAL", kAnyLimit})
                            .ok)
                << c.name << ", fetch " << i;
        }
        EXPECT_EQ(serverIndex_, 0) << c.name << ": no attempt failed";
        EXPECT_TRUE(messages_.messages.empty()) << c.name;
        EXPECT_EQ(server_->ConnectionsAccepted() - before, c.connections) << c.name;
        EXPECT_EQ(server_->Requests().size(), c.requests) << c.name;
    }
}

// Two threads share transport_ and make 20 fetches each, 40 in all; every one must succeed, and
// the connections kept for reuse stay at four or fewer.
TEST_F(FetchTest, ClientsOnTwoThreadsEachTransferOnAConnectionOfTheirOwn) {
    std::atomic<int> failures{0};
    const auto fetchMany = [&] {
        for (int i = 0; i < 20; ++i) {
            if (!FetchDocument(transport_, Url("/qv/config.xml"), milliseconds(3000), kAnyLimit)
                     .ok) {
                ++failures;
            }
        }
    };
    std::thread other(fetchMany);
    fetchMany();
    other.join();
    EXPECT_EQ(failures, 0);
    EXPECT_EQ(server_->Requests().size(), 40u);
    EXPECT_LE(server_->ConnectionsAccepted(), 4u) << "kept connections, at most a few";
}

// Answers one request with a 200 that announces no length and whose body never ends (up to a
// cap, so a client that keeps reading still ends the test), counting the bytes it got out.
class EndlessBodyServer {
  public:
    // Binds to port 0 of loopback, so the system picks a free port, which getsockname then reads
    // back into port_ before the serving thread starts.
    EndlessBodyServer() {
        listener_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        bind(listener_, reinterpret_cast<sockaddr*>(&address), length);
        listen(listener_, 1);
        getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        thread_ = std::thread([this] { Serve(); });
    }
    // Shutting the listener down wakes a Serve still blocked in accept, which then gets an error
    // and returns, so join cannot hang when no client ever connected.
    ~EndlessBodyServer() {
        shutdown(listener_, SHUT_RDWR);
        thread_.join();
        close(listener_);
    }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/endless"; }
    std::size_t Sent() const { return sent_; }

    // 256 MiB, an upper end that a client reading forever still reaches.
    static constexpr std::size_t kCap = std::size_t{256} << 20;

  private:
    // Reads one piece of the request without parsing it, then answers with a 200 that has no
    // Content-Length and Connection: close, so the body ends only when the connection does. It
    // sends 64-KiB chunks until the cap or until a send fails; MSG_NOSIGNAL makes a client's
    // hang-up come back as an error instead of a signal that would stop the test.
    void Serve() {
        const int connection = accept(listener_, nullptr, nullptr);
        if (connection < 0) {
            return;
        }
        char request[4096];
        (void)recv(connection, request, sizeof request, 0);
        const std::string head = "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n";
        (void)send(connection, head.data(), head.size(), MSG_NOSIGNAL);
        const std::string chunk(64 * 1024, 'x');
        while (sent_ < kCap) {
            const ssize_t n = send(connection, chunk.data(), chunk.size(), MSG_NOSIGNAL);
            if (n <= 0) {
                break;  // the client hung up
            }
            sent_ += static_cast<std::size_t>(n);
        }
        close(connection);
    }

    int listener_ = -1;
    std::uint16_t port_ = 0;
    std::thread thread_;
    // Atomic because Serve adds to it on its own thread while the test reads it through Sent.
    std::atomic<std::size_t> sent_{0};
};

// With a body limit of 1 MiB, the response must be marked over its limit, with status 0 and no
// body kept; the server must have sent less than 32 MiB, an eighth of its cap.
TEST(BoundedTransferTest, AnEndlessBodyIsCutOffAtTheBound) {
    EndlessBodyServer server;
    CurlTransport transport;
    HttpRequest request;
    request.url = server.Url();
    request.readTimeout = milliseconds(3000);
    request.bodyLimit = 1 << 20;
    const HttpResponse response = transport.NewClient()->Get(request);
    EXPECT_TRUE(response.overLimit);
    EXPECT_EQ(response.status, 0);
    EXPECT_TRUE(response.body.empty());
    // What the kernel's buffers took in before the client hung up, not the whole of it.
    EXPECT_LT(server.Sent(), EndlessBodyServer::kCap / 8);
}

// Slashes and plain ASCII stay as they are, while a space and bytes above ASCII become %XX with
// upper-case hex.
TEST(WireUrlTest, EscapesOnlyWhatCannotTravelAsIs) {
    EXPECT_EQ(WireUrl("http://h///qv/Page1.dat"), "http://h///qv/Page1.dat");
    EXPECT_EQ(WireUrl("http://h///\xCD\xBC/a b.jpg"), "http://h///%CD%BC/a%20b.jpg");
}

}  // namespace
}  // namespace kestrova
