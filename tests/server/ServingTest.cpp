/*
 * Starts a real catalogue server over a temporary served folder and checks what it returns to raw
 * HTTP requests. The fixture writes sample files of several types, a secret file outside the
 * served tree and a symbolic link pointing at it. The tests then check leading slashes, content
 * types, refusal of every escape from the root, 404 bodies, a burst of parallel connections, the
 * allowed methods and the server's request log. Each request goes through Request, so every
 * connection is closed by the server after one answer.
 */
#include <chrono>
#include <filesystem>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/server/ServerTestSupport.h"
#include "tests/support/ServedFolder.h"

namespace kestrova {
namespace {

using testing::Request;

// GBK: "建筑图纸|jianzhu|.jpg" and a version line.
const std::string kConfig =
    "\xBD\xA8\xD6\xFE\xCD\xBC\xD6\xBD|jianzhu|.jpg\r\n1.7.2.0|http://127.0.0.1/x.exe|a|b\r\n";
const std::string kSecret = "the secret outside the root";

class ServingTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The secret lives outside the served tree; several tests check that its text never
        // appears in any reply.
        served_.folder().Write("outside/secret.txt", kSecret);
        served_.Write("qv/config.xml", kConfig);
        served_.Write("qv/rd1.htm", "<html><meta charset=\"gbk\"></html>\r\n");
        served_.Write("qv/Page0.dat", "0\t\xA1\xBE\xA1\xBF\r\n\r\n");
        served_.Write("qv/tsspeed.dat", std::string(4096, '\x5A'));
        // The explicit length of 14 keeps the embedded NUL, which a plain char pointer would cut
        // off.
        served_.Write("jianzhu/A01.jpg", std::string("\xFF\xD8\xFF\xE0jpeg\0bytes", 14));
        served_.Write("dianqi/C01.png", "\x89PNG\r\n\x1A\n");
        served_.Write("misc/notes.bin", "notes");
        // The link sits inside the served tree but resolves to the secret outside it.
        std::filesystem::create_symlink(served_.root() / "outside/secret.txt",
                                        served_.served() / "qv/link.txt");
    }

    std::string File(const std::string& relativePath) const {
        return testing::ReadFileBytes(served_.served() / relativePath);
    }

    // Declared before server_ and port_, so it is constructed before they read from it.
    testing::ServedFolder served_{"root"};
    CatalogueServer* const server_ = &served_.server();
    const std::uint16_t port_ = served_.port();
};

TEST_F(ServingTest, AnyNumberOfLeadingSlashesReachesTheFile) {
    for (const char* target : {"/qv/config.xml", "//qv/config.xml", "///qv/config.xml",
                               "////qv/config.xml", "//////////qv/config.xml"}) {
        // Each spelling, from one slash to ten, must give the same file and the same length.
        const testing::RawReply reply = Request(port_, "GET", target);
        EXPECT_EQ(reply.status, 200) << target;
        EXPECT_EQ(reply.body, kConfig) << target;
        EXPECT_EQ(reply.Header("content-length"), std::to_string(kConfig.size())) << target;
    }
}

TEST_F(ServingTest, ContentTypeFollowsTheExtensionAndBytesArePassedThrough) {
    struct Case {
        const char* path;
        const char* contentType;
    };
    const Case cases[] = {
        {"qv/rd1.htm", "text/html; charset=gbk"},
        {"qv/config.xml", "text/plain; charset=gbk"},
        {"qv/Page0.dat", "text/plain; charset=gbk"},
        {"qv/tsspeed.dat", "text/plain; charset=gbk"},
        {"jianzhu/A01.jpg", "image/jpeg"},
        {"dianqi/C01.png", "image/png"},
        {"misc/notes.bin", "application/octet-stream"},
    };
    for (const Case& c : cases) {
        // Every body is compared with the file as read from disk, so binary bytes such as NUL pass
        // through unchanged.
        const testing::RawReply reply = Request(port_, "GET", std::string("///") + c.path);
        EXPECT_EQ(reply.status, 200) << c.path;
        EXPECT_EQ(reply.Header("content-type"), c.contentType) << c.path;
        EXPECT_EQ(reply.body, File(c.path)) << c.path;
    }
}

TEST_F(ServingTest, TargetsLeavingTheRootAreRefused) {
    const char* const targets[] = {
        "/../outside/secret.txt",
        "////../outside/secret.txt",
        "/qv/../../outside/secret.txt",
        "/%2e%2e/outside/secret.txt",
        "/..%2foutside%2fsecret.txt",
        "/%2F..%2Foutside/secret.txt",
        "/qv/config.xml%00",
        "/qv%5c..%5c..%5coutside%5csecret.txt",
        "/qv/link.txt",  // a symbolic link pointing out of the root
    };
    for (const char* target : targets) {
        const testing::RawReply reply = Request(port_, "GET", target);
        EXPECT_EQ(reply.status, 404) << target;
        // Checked apart from the status, so a refusal that still carried the file's text also
        // fails.
        EXPECT_EQ(reply.body.find(kSecret), std::string::npos) << target;
    }
}

TEST_F(ServingTest, MissingFilesAndFoldersAnswer404WithAShortBody) {
    for (const char* target : {"///qv/Page9.dat", "///jianzhu/Z99.jpg", "///qv", "/"}) {
        const testing::RawReply reply = Request(port_, "GET", target);
        EXPECT_EQ(reply.status, 404) << target;
        EXPECT_FALSE(reply.body.empty()) << target;
        // The body must be present but stay under 100 bytes, whether the target is a missing file,
        // a folder or the bare root.
        EXPECT_LT(reply.body.size(), 100u) << target;
    }
}

TEST_F(ServingTest, ABurstOfConnectionsIsServedWithoutConnectRetries) {
    // A refused or dropped connection attempt is retried by the system after a second, so the
    // whole burst finishing well within one shows none was turned away.
    const auto start = std::chrono::steady_clock::now();
    std::vector<std::future<testing::RawReply>> replies;
    for (int i = 0; i < 40; ++i) {
        replies.push_back(std::async(
            std::launch::async, [this] { return Request(port_, "GET", "///jianzhu/A01.jpg"); }));
    }
    for (auto& reply : replies)
        EXPECT_EQ(reply.get().body, File("jianzhu/A01.jpg"));
    // Forty parallel fetches must all finish within 900 ms, below the one-second retry delay.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(900));
}

TEST_F(ServingTest, OnlyGetAndHeadAreServed) {
    const testing::RawReply head = Request(port_, "HEAD", "///qv/config.xml");
    EXPECT_EQ(head.status, 200);
    EXPECT_EQ(head.Header("content-length"), std::to_string(kConfig.size()));
    EXPECT_TRUE(head.body.empty());

    for (const char* method : {"POST", "PUT", "DELETE", "OPTIONS"}) {
        // A zero Content-Length lets the server answer without waiting for a request body.
        const testing::RawReply reply =
            Request(port_, method, "///qv/config.xml", "Content-Length: 0\r\n");
        EXPECT_EQ(reply.status, 405) << method;
        // The version line in the config must not leak into a refusal.
        EXPECT_EQ(reply.body.find("1.7.2.0"), std::string::npos) << method;
    }
}

TEST_F(ServingTest, RequestLogKeepsWhatTheClientSent) {
    Request(port_, "GET", "////qv/config.xml?x=1",
            "User-Agent: Mozilla/3.0 (compatible; Indy Library)\r\nAccept: text/html, */*\r\n"
            "X-Probe: \xCD\xBC\r\n");
    Request(port_, "GET", "/../outside/secret.txt");

    const std::vector<RequestRecord> records = server_->Requests();
    ASSERT_EQ(records.size(), 2u);
    const RequestRecord& fetch = records[0];
    EXPECT_EQ(fetch.method, "GET");
    // rawPath keeps the slashes and query as sent, while path is normalized to the file relative
    // to the root.
    EXPECT_EQ(fetch.rawPath, "////qv/config.xml?x=1");
    EXPECT_EQ(fetch.path, "qv/config.xml");
    EXPECT_EQ(fetch.version, "HTTP/1.1");
    EXPECT_EQ(fetch.status, 200);
    EXPECT_EQ(fetch.Header("user-agent"), "Mozilla/3.0 (compatible; Indy Library)");
    // Names are looked up here in other cases than they were sent, so the log's lookup must not
    // depend on case.
    EXPECT_EQ(fetch.Header("Accept"), "text/html, */*");
    EXPECT_EQ(fetch.Header("X-Probe"), "\xCD\xBC");
    EXPECT_EQ(fetch.Header("Host"), "127.0.0.1:" + std::to_string(port_));
    // Only what came over the wire: Host, Connection, User-Agent, Accept, X-Probe.
    EXPECT_EQ(fetch.headers.size(), 5u);
    EXPECT_TRUE(fetch.fault.empty());

    EXPECT_EQ(records[1].rawPath, "/../outside/secret.txt");
    // A refused target is logged with an empty path.
    EXPECT_EQ(records[1].path, "");
    EXPECT_EQ(records[1].status, 404);

    server_->ClearRequests();
    EXPECT_TRUE(server_->Requests().empty());
}

}  // namespace
}  // namespace kestrova
