/*
 * Checks the catalogue server's HTTP validators and its answers to conditional requests. The
 * fixture writes four files and gives each the same modification time, kFileTime. The tests then
 * compare the ETag, Last-Modified and Date headers, play If-None-Match and If-Modified-Since
 * against one file, and publish an arrival to see the validators change. HttpDate and ReadHttpDate
 * are also checked on their own.
 */
#include <chrono>
#include <ctime>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "tests/server/ServerTestSupport.h"
#include "tests/support/ServedFolder.h"
#include "tools/catalogue-server/Validators.h"

namespace kestrova {
namespace {

using testing::RawReply;
using testing::Request;

// 2021-03-04 05:06:07 UTC, the time every served file is given.
constexpr std::time_t kFileTime = 1614834367;
const char* const kFileDate = "Thu, 04 Mar 2021 05:06:07 GMT";

class ConditionalTest : public ::testing::Test {
  protected:
    void SetUp() override {
        served_.Write("qv/config.xml", "cat|c|.jpg\r\n1.7.2.0|u|t|a\r\n");
        served_.Write("qv/Page0.dat", "0\tA|a|-1,1\tB|b|2020\r\n1\r\n");
        served_.Write("qv/Changer0.dat", "s\r\n7\r\nt\r\n1,\r\n");
        // The explicit length of 11 covers the four escaped bytes plus the seven letters of
        // "picture".
        served_.Write("c/A.jpg", std::string("\xFF\xD8\xFF\xE0picture", 11));
        for (const char* path : {"qv/config.xml", "qv/Page0.dat", "qv/Changer0.dat", "c/A.jpg"}) {
            // The time is set only after all writes, since each write stamps the file with the
            // current time. The system time is converted to the file clock so that Last-Modified
            // comes out as kFileDate.
            std::filesystem::last_write_time(
                served_.served() / path, std::chrono::file_clock::from_sys(
                                             std::chrono::system_clock::from_time_t(kFileTime)));
        }
    }

    RawReply Get(const std::string& path, const std::string& headers = "",
                 const std::string& method = "GET") {
        // Paths are sent with three leading slashes, which the server collapses like any other run
        // of slashes, so every request also exercises that normalization.
        return Request(port_, method, "///" + path, headers);
    }

    testing::ServedFolder served_;
    // served_ is declared first, so it is built before these two members read its server and port.
    // Reordering the fields would read an object that is not yet built.
    CatalogueServer* const server_ = &served_.server();
    const std::uint16_t port_ = served_.port();
};

TEST_F(ConditionalTest, EveryDocumentAndPictureCarriesItsValidatorsAndEveryAnswerADate) {
    // This is taken before any request, so the Date of every reply must be at or after it.
    const std::time_t before = std::time(nullptr);
    for (const char* path : {"qv/config.xml", "qv/Page0.dat", "qv/Changer0.dat", "c/A.jpg"}) {
        const RawReply reply = Get(path);
        ASSERT_EQ(reply.status, 200) << path;
        const std::string etag = reply.Header("etag");
        // A quoted tag needs at least the two quotes and one character.
        EXPECT_GE(etag.size(), 3u) << path;
        EXPECT_EQ(etag.front(), '"') << path;
        EXPECT_EQ(etag.back(), '"') << path;
        EXPECT_EQ(reply.Header("last-modified"), kFileDate) << path;
        const std::optional<std::time_t> date = ReadHttpDate(reply.Header("date"));
        ASSERT_TRUE(date.has_value()) << path << ": " << reply.Header("date");
        EXPECT_GE(*date, before) << path;
    }
    // Files with different contents must not share a tag.
    EXPECT_NE(Get("qv/Page0.dat").Header("etag"), Get("qv/Changer0.dat").Header("etag"));
    EXPECT_TRUE(ReadHttpDate(Get("qv/none.dat").Header("date")).has_value()) << "a 404 too";
}

TEST_F(ConditionalTest, ConditionalRequestsAreAnsweredAsAStockServerAnswersThem) {
    const std::string etag = Get("qv/Changer0.dat").Header("etag");
    const std::string weak = "W/" + etag;
    // If-None-Match wins over If-Modified-Since when both are sent. A date at or after the file
    // time counts as not modified, one second earlier does not, and an unreadable date is ignored,
    // so the full answer comes.
    struct Case {
        const char* name;
        std::string headers;
        int status;
        std::string method = "GET";
    } cases[] = {
        {"the same tag", "If-None-Match: " + etag + "\r\n", 304},
        {"the same tag, weak", "If-None-Match: " + weak + "\r\n", 304},
        {"one of a list", "If-None-Match: \"other\", " + etag + "\r\n", 304},
        {"any tag", "If-None-Match: *\r\n", 304},
        {"another tag", "If-None-Match: \"other\"\r\n", 200},
        {"another tag decides over a matching date",
         "If-None-Match: \"other\"\r\nIf-Modified-Since: " + std::string(kFileDate) + "\r\n", 200},
        {"the same date", "If-Modified-Since: " + std::string(kFileDate) + "\r\n", 304},
        {"a later date", "If-Modified-Since: Fri, 05 Mar 2021 00:00:00 GMT\r\n", 304},
        {"a second earlier", "If-Modified-Since: Thu, 04 Mar 2021 05:06:06 GMT\r\n", 200},
        {"not a date", "If-Modified-Since: yesterday\r\n", 200},
        {"HEAD with the same tag", "If-None-Match: " + etag + "\r\n", 304, "HEAD"},
    };
    for (const Case& c : cases) {
        const RawReply reply = Get("qv/Changer0.dat", c.headers, c.method);
        EXPECT_EQ(reply.status, c.status) << c.name;
        // Both 304 and 200 answers carry the same validators.
        EXPECT_EQ(reply.Header("etag"), etag) << c.name;
        EXPECT_EQ(reply.Header("last-modified"), kFileDate) << c.name;
        if (c.status == 304) {
            EXPECT_TRUE(reply.body.empty()) << c.name;
            // A 304 still announces the full length. The s, 7 and t lines take three bytes each
            // and "1," with its line end takes four, so 3+3+3+4 = 13.
            EXPECT_EQ(reply.Header("content-length"), "13") << c.name << ": the full length";
        } else if (c.method == "GET") {
            EXPECT_EQ(reply.body, "s\r\n7\r\nt\r\n1,\r\n") << c.name;
        }
    }
    // A wildcard tag matches only an existing file, so a missing one stays 404.
    EXPECT_EQ(Get("qv/none.dat", "If-None-Match: *\r\n").status, 404);
    // A status fault takes over the answer, so even a matching tag gets the fault's body.
    server_->SetFault("qv/Changer0.dat", Fault().Answer(200, "ignored"));
    EXPECT_EQ(Get("qv/Changer0.dat", "If-None-Match: " + etag + "\r\n").body, "ignored")
        << "a status fault answers whatever the request asks";
}

TEST_F(ConditionalTest, PublishingChangesTheValidatorsOfPageAndFeed) {
    const std::string paths[] = {"qv/Page0.dat", "qv/Changer0.dat"};
    // Both replies are fetched before publishing, so they hold the old tags and dates.
    const RawReply published[] = {Get(paths[0]), Get(paths[1])};
    ASSERT_TRUE(server_->PublishArrival(0).has_value());
    for (std::size_t i = 0; i < 2; ++i) {
        const std::string& path = paths[i];
        const RawReply& before = published[i];
        // Sending the old tag proves it no longer matches, because the answer is the full 200.
        const RawReply after = Get(path, "If-None-Match: " + before.Header("etag") + "\r\n");
        EXPECT_EQ(after.status, 200) << path;
        EXPECT_NE(after.Header("etag"), before.Header("etag")) << path;
        const std::optional<std::time_t> modified = ReadHttpDate(after.Header("last-modified"));
        ASSERT_TRUE(modified.has_value()) << path;
        EXPECT_GT(*modified, kFileTime) << path;
        // The new tag is itself a working validator.
        EXPECT_EQ(Get(path, "If-None-Match: " + after.Header("etag") + "\r\n").status, 304) << path;
        // The old date is now earlier than the file's, so the condition fails and the body is
        // sent.
        EXPECT_EQ(Get(path, "If-Modified-Since: " + std::string(kFileDate) + "\r\n").status, 200)
            << path;
    }
}

TEST(HttpDate, WritesAndReadsTheFixedFormatOnly) {
    EXPECT_EQ(HttpDate(kFileTime), kFileDate);
    EXPECT_EQ(ReadHttpDate(kFileDate), kFileTime);
    // Spaces around the value are trimmed before reading.
    EXPECT_EQ(ReadHttpDate(" Thu, 04 Mar 2021 05:06:07 GMT "), kFileTime);
    // Rejected inputs: empty text, the long-weekday form with a two-digit year, the asctime form,
    // trailing text after GMT, and a date without its time.
    for (const char* text : {"", "Thursday, 04-Mar-21 05:06:07 GMT", "Thu Mar  4 05:06:07 2021",
                             "Thu, 04 Mar 2021 05:06:07 GMT junk", "Thu, 04 Mar 2021"}) {
        EXPECT_FALSE(ReadHttpDate(text).has_value()) << text;
    }
}

}  // namespace
}  // namespace kestrova
