#include <gtest/gtest.h>

#include <chrono>

#include "net/CurlTransport.h"
#include "net/Fetch.h"
#include "platform/GbkCodec.h"
#include "tests/support/PlatformFakes.h"
#include "tests/support/ServedFolder.h"

namespace kestrova {
namespace {

using std::chrono::milliseconds;

// A catalogue server on a loopback port of its own, serving a folder with one document.
class FetchTest : public ::testing::Test {
  protected:
    FetchTest() {
        catalogue_.Write("qv/config.xml", "first\r\nsecond\r\n");
        catalogue_.Write("qv/empty.dat", "");
    }

    std::string Url(const std::string& path) { return table_.At(0) + path; }
    FetchResult Failover(std::string_view path, bool report,
                         milliseconds timeout = milliseconds(3000)) {
        FailoverContext context{transport_, table_, serverIndex_, messages_, lifetime_};
        return FetchWithFailover(context, path, {timeout, report, "FINAL"});
    }

    testing::ServedFolder catalogue_;
    CatalogueServer* const server_ = &catalogue_.server();
    ServerTable table_{catalogue_.host(), catalogue_.host()};
    CurlTransport transport_;
    std::int32_t serverIndex_ = 0;
    testing::FakeMessages messages_;
    testing::FakeLifetime lifetime_;
};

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
        server_->ClearFaults();
        server_->ClearRequests();
        if (c.fault) {
            server_->SetFault("qv/config.xml", *c.fault);
        }
        const FetchResult result =
            FetchDocument(transport_, Url("/qv/config.xml"), milliseconds(3000));
        EXPECT_EQ(result.ok, c.ok) << c.name;
        if (c.ok) {
            EXPECT_EQ(result.lines.to_vector(), (std::vector<std::string>{"first", "second"}));
        } else {
            EXPECT_EQ(result.lines.size(), 0u) << c.name;
        }
        EXPECT_EQ(server_->Requests().size(), 1u) << c.name << ": one request, nothing followed";
    }
}

TEST_F(FetchTest, AnEmptyTwoHundredIsASuccessWithNoLines) {
    const FetchResult result = FetchDocument(transport_, Url("/qv/empty.dat"), std::nullopt);
    EXPECT_TRUE(result.ok);
    EXPECT_EQ(result.lines.size(), 0u);
}

TEST_F(FetchTest, NoServerListeningIsAFailure) {
    server_->Stop();
    EXPECT_FALSE(FetchDocument(transport_, Url("/qv/config.xml"), milliseconds(1000)).ok);
}

TEST_F(FetchTest, SendsThePlainRequestOfTheClassicClient) {
    ASSERT_TRUE(FetchDocument(transport_, Url("/qv/config.xml"), std::nullopt).ok);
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

TEST_F(FetchTest, ReadTimeOutCountsTimeWithoutDataInMilliseconds) {
    // A body that stalls after a few bytes ends the attempt soon after the time-out...
    server_->SetFault("qv/config.xml", Fault().Stall(4, 5000));
    auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(FetchDocument(transport_, Url("/qv/config.xml"), milliseconds(300)).ok);
    auto elapsed = std::chrono::steady_clock::now() - start;
    EXPECT_GE(elapsed, milliseconds(300));
    EXPECT_LT(elapsed, milliseconds(900)) << "the time-out must not be rounded up to seconds";

    // ...while a slow first byte within the time-out is still a success.
    server_->ClearFaults();
    server_->SetFault("qv/config.xml", Fault().Delay(150));
    EXPECT_TRUE(FetchDocument(transport_, Url("/qv/config.xml"), milliseconds(1000)).ok);
}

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

TEST_F(FetchTest, FailoverFromIndexZeroTriesAllSixThenEndsTheProgram) {
    server_->SetFault("qv/config.xml", Fault().Answer(500));
    const FetchResult result = Failover("/qv/config.xml", false);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(server_->Requests().size(), 6u);
    EXPECT_EQ(serverIndex_, 5);
    EXPECT_EQ(messages_.messages, std::vector<std::string>{"FINAL"});
    EXPECT_TRUE(lifetime_.ending);
}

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

TEST_F(FetchTest, FailoverStopsAtTheFirstAnswerAndKeepsThatIndex) {
    server_->SetFault("qv/config.xml", Fault().Answer(503, "busy").Times(1));
    const FetchResult result = Failover("/qv/config.xml", true);
    EXPECT_TRUE(result.ok);
    EXPECT_EQ(result.lines.size(), 2u);
    EXPECT_EQ(serverIndex_, 1);
    EXPECT_EQ(messages_.messages.size(), 1u);  // the failed attempt at index 0
    EXPECT_FALSE(lifetime_.ending);
}

TEST_F(FetchTest, AnAcceptedNonTwoHundredCodeAdvancesSilently) {
    server_->SetFault("qv/config.xml", Fault().Answer(204).Times(2));
    EXPECT_TRUE(Failover("/qv/config.xml", true).ok);
    EXPECT_EQ(serverIndex_, 2);
    EXPECT_TRUE(messages_.messages.empty());
}

TEST_F(FetchTest, AStalledFeedEndsEachAttemptAtItsTimeOut) {
    server_->SetFault("qv/Changer0.dat", Fault().Stall(2, 5000).Times(1));
    catalogue_.Write("qv/Changer0.dat", "s\r\n1\r\nt\r\n3\r\n");
    EXPECT_TRUE(Failover("/qv/Changer0.dat", true, milliseconds(300)).ok);
    EXPECT_EQ(serverIndex_, 1);
    EXPECT_EQ(messages_.messages.size(), 1u);
}

TEST(WireUrlTest, EscapesOnlyWhatCannotTravelAsIs) {
    EXPECT_EQ(WireUrl("http://h///qv/Page1.dat"), "http://h///qv/Page1.dat");
    EXPECT_EQ(WireUrl("http://h///\xCD\xBC/a b.jpg"), "http://h///%CD%BC/a%20b.jpg");
}

}  // namespace
}  // namespace kestrova
