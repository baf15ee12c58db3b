/*
 * Tests DownloadToFile, which fetches one URL through a client into a save target built from a
 * folder and a name. Each test checks the outcome, status and byte count it reports, and what the
 * save folder holds afterwards. A complete 200 answer replaces an older file. Each failure, size
 * bound, stop or failed write shown leaves an older file untouched and adds no entries.
 * DownloadOptions carries the progress callback, read time-out, byte limit and stop token that the
 * cases vary. Folder and name checks run before any request, which the server's empty request log
 * confirms.
 */
#include "downloads/DownloadToFile.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <optional>
#include <stop_token>
#include <thread>

#include "tests/downloads/DownloadFixture.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/WaitFor.h"

namespace kestrova {
namespace {

using std::chrono::milliseconds;
using testing::FolderEntries;
using testing::PictureBytes;
using testing::ReadFile;
using testing::WriteFile;

// 1 << 20 is 1,048,576 bytes. That is far larger than the 64 KiB write limit and the first
// progress step, so those tests end part-way through the transfer.
constexpr std::size_t kPictureSize = 1 << 20;

class DownloadToFileTest : public testing::DownloadServerTest {
  protected:
    DownloadToFileTest() { Publish("A1.jpg", picture_); }

    // Every call makes a new client and always fetches pics/A1.jpg. name sets only the local file
    // name, so tests vary it apart from the served file.
    DownloadResult Download(const std::string& name, const DownloadOptions& options = {}) {
        const auto client = transport_.NewClient();
        return DownloadToFile(*client, Url("pics/A1.jpg"),
                              MakeSaveTarget(saveFolder().string(), name), options);
    }

    const std::string picture_ = PictureBytes(kPictureSize);
};

TEST_F(DownloadToFileTest, CompleteTwoHundredReplacesTheOlderFile) {
    WriteFile(saveFolder() / "A1.jpg", "older picture");
    std::size_t lastReceived = 0, lastTotal = 0;
    DownloadOptions options;
    // The callback asserts that received never decreases. After the call, both received and total
    // equal kPictureSize, because the announced length is the whole picture.
    options.progress = [&](std::size_t received, std::size_t total) {
        EXPECT_GE(received, lastReceived);
        lastReceived = received;
        lastTotal = total;
    };

    const DownloadResult result = Download("A1.jpg", options);

    EXPECT_EQ(result.outcome, DownloadOutcome::Saved);
    EXPECT_EQ(result.status, 200);
    EXPECT_EQ(result.bytes, kPictureSize);
    EXPECT_EQ(lastReceived, kPictureSize);
    EXPECT_EQ(lastTotal, kPictureSize);
    EXPECT_TRUE(ReadFile(saveFolder() / "A1.jpg") == picture_);
    // A single entry shows that the older file was replaced in place and that no temporary file
    // remains.
    EXPECT_EQ(FolderEntries(saveFolder().string()), std::vector<std::string>{"A1.jpg"});
}

TEST_F(DownloadToFileTest, GbkNameIsWrittenAsUtf8) {
    // The name is given in GBK bytes, and the folder listing expects the same character in UTF-8
    // bytes.
    const DownloadResult result = Download("\xB4\xBA.jpg");  // 春.jpg

    EXPECT_EQ(result.outcome, DownloadOutcome::Saved);
    EXPECT_EQ(FolderEntries(saveFolder().string()), std::vector<std::string>{"\xE6\x98\xA5.jpg"});
}

// Whatever goes wrong, an older file of the same name stays as it was, a new name leaves no
// file at all, and no temporary file is left behind.
TEST_F(DownloadToFileTest, FailedTransferLeavesNothingBehind) {
    // When published is false, the served file is removed so that the server itself has nothing to
    // send. Publish at the end of each round restores it.
    struct Case {
        const char* name;
        std::optional<Fault> fault;
        DownloadOutcome outcome;
        bool published = true;
    } cases[] = {
        {"404 with a body", Fault().Answer(404, "<html>not here</html>"), DownloadOutcome::NotOk},
        {"500 with a body", Fault().Answer(500, "internal error"), DownloadOutcome::NotOk},
        {"missing on the server", std::nullopt, DownloadOutcome::NotOk, false},
        {"dropped before answering", Fault().Drop(), DownloadOutcome::NoResponse},
        {"dropped mid-body", Fault().Stall(64 * 1024, 0), DownloadOutcome::NoResponse},
        {"stalled mid-body", Fault().Stall(64 * 1024, 5000), DownloadOutcome::NoResponse},
    };
    for (const Case& c : cases) {
        // Each case runs twice, with and without an older file, and SCOPED_TRACE names both in any
        // failure message.
        for (const bool older : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (older ? ", older file" : ", no older file"));
            // Resets the previous round's fault before the case sets its own.
            server_->ClearFaults();
            if (c.fault) {
                server_->SetFault("pics/A1.jpg", *c.fault);
            }
            if (!c.published) {
                std::filesystem::remove(served() / "pics" / "A1.jpg");
            }
            std::filesystem::remove(saveFolder() / "A1.jpg");
            if (older) {
                WriteFile(saveFolder() / "A1.jpg", "older picture");
            }
            DownloadOptions options;
            // The 300 ms time-out is far shorter than the 5000 ms silence of the stalled case, so
            // that case passes the 3000 ms check only if the read time-out ends it.
            options.readTimeout = milliseconds(300);
            const auto start = std::chrono::steady_clock::now();

            const DownloadResult result = Download("A1.jpg", options);

            EXPECT_LT(std::chrono::steady_clock::now() - start, milliseconds(3000))
                << "a stall must end at the read time-out, not when the server gives up";
            EXPECT_EQ(result.outcome, c.outcome);
            if (older) {
                EXPECT_EQ(ReadFile(saveFolder() / "A1.jpg"), "older picture");
                EXPECT_EQ(FolderEntries(saveFolder().string()), std::vector<std::string>{"A1.jpg"});
            } else {
                EXPECT_EQ(FolderEntries(saveFolder().string()), std::vector<std::string>{});
            }
            Publish("A1.jpg", picture_);
        }
    }
}

// A body longer than the bound: refused on its announced length before a byte is written,
// or stopped where it grows past the bound when no length was announced (an endless chunked
// body); a body of exactly the bound is a picture like any other.
TEST_F(DownloadToFileTest, BodyLongerThanTheBoundIsRefusedAndLeavesNothing) {
    // The bound is 65,536 bytes. The first case announces 65,537 and then stays silent for 10 s.
    // The endless case may write up to the bound before it is cut.
    constexpr std::size_t kBound = 64 * 1024;
    struct Case {
        const char* name;
        std::optional<Fault> fault;
        std::size_t pictureSize;
        DownloadOutcome outcome;
        std::size_t mostBytes;  // body bytes that may reach the file
    } cases[] = {
        {"announced longer, then silent", Fault().Stall(0, 10000), kBound + 1,
         DownloadOutcome::TooLarge, 0},
        {"announced longer, sent at once", std::nullopt, kPictureSize, DownloadOutcome::TooLarge,
         0},
        {"endless, no length announced", Fault().Endless(), kPictureSize, DownloadOutcome::TooLarge,
         kBound},
        {"exactly the bound", std::nullopt, kBound, DownloadOutcome::Saved, kBound},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server_->ClearFaults();
        if (c.fault) {
            server_->SetFault("pics/A1.jpg", *c.fault);
        }
        Publish("A1.jpg", PictureBytes(c.pictureSize));
        WriteFile(saveFolder() / "A1.jpg", "older picture");
        // Without a bound the endless body would go on until the disk is full: past four
        // bounds the test stops it itself.
        std::stop_source runaway;
        DownloadOptions options;
        options.byteLimit = kBound;
        // The time-out of 5000 ms exceeds the 3000 ms check below. The silent case can therefore
        // pass only by being refused on its announced length, not by timing out.
        options.readTimeout = milliseconds(5000);
        options.stop = runaway.get_token();
        options.progress = [&](std::size_t received, std::size_t) {
            // 4 * kBound is 262,144 bytes. Past that, the test stops an endless body itself in
            // case the bound is not applied.
            if (received > 4 * kBound) {
                runaway.request_stop();
            }
        };
        const auto start = std::chrono::steady_clock::now();

        const DownloadResult result = Download("A1.jpg", options);

        EXPECT_LT(std::chrono::steady_clock::now() - start, milliseconds(3000))
            << "an announced length is refused before the body comes";
        EXPECT_EQ(result.outcome, c.outcome);
        // mostBytes is 0 for both announced cases, so a refusal on the announced length must
        // report no body bytes.
        EXPECT_LE(result.bytes, c.mostBytes);
        if (c.outcome == DownloadOutcome::Saved) {
            EXPECT_EQ(ReadFile(saveFolder() / "A1.jpg"), PictureBytes(c.pictureSize));
        } else {
            EXPECT_EQ(ReadFile(saveFolder() / "A1.jpg"), "older picture");
        }
        EXPECT_EQ(FolderEntries(saveFolder().string()), std::vector<std::string>{"A1.jpg"});
    }
}

TEST_F(DownloadToFileTest, RemovedFolderFetchesAndCreatesNothing) {
    // With the folder gone, the download returns NoFolder. It sends no request and does not
    // recreate the folder.
    std::filesystem::remove_all(saveFolder());

    EXPECT_EQ(Download("A1.jpg").outcome, DownloadOutcome::NoFolder);
    EXPECT_TRUE(server_->Requests().empty());
    EXPECT_FALSE(std::filesystem::exists(saveFolder()));
}

TEST_F(DownloadToFileTest, UnusableFolderFetchesNothing) {
    const auto client = transport_.NewClient();
    // An empty folder and a relative folder are both refused as NoFolder.
    for (const char* folder : {"", "relative/save"}) {
        EXPECT_EQ(
            DownloadToFile(*client, Url("pics/A1.jpg"), MakeSaveTarget(folder, "A1.jpg")).outcome,
            DownloadOutcome::NoFolder)
            << '"' << folder << '"';
    }
    EXPECT_TRUE(server_->Requests().empty());
}

TEST_F(DownloadToFileTest, NameLeavingTheFolderFetchesAndWritesNothing) {
    // A parent step, a bare "..", a slash or a drive-style colon makes the name UnsafeName.
    // Nothing is requested, and the root still holds only save and served.
    for (const char* name : {"../escaped.jpg", "..", "sub/escaped.jpg", "c:escaped.jpg"}) {
        EXPECT_EQ(Download(name).outcome, DownloadOutcome::UnsafeName) << name;
    }
    EXPECT_TRUE(server_->Requests().empty());
    EXPECT_EQ(FolderEntries(root_.string()), (std::vector<std::string>{"save", "served"}));
    EXPECT_EQ(FolderEntries(saveFolder().string()), std::vector<std::string>{});
}

// A full disk, played by a file-size limit: the write fails part-way through the body.
TEST_F(DownloadToFileTest, WriteFailureKeepsTheOlderFile) {
    WriteFile(saveFolder() / "A1.jpg", "older picture");
    DownloadResult result;
    {
        // The limit of 64 KiB holds only inside this block, well below the 1 MiB picture. The
        // ASSERT ends the test if the limit could not be set, so it cannot pass without a failed
        // write.
        const testing::FileSizeLimit limit(64 * 1024);
        ASSERT_TRUE(limit.active());
        result = Download("A1.jpg");
    }
    EXPECT_EQ(result.outcome, DownloadOutcome::WriteFailed);
    EXPECT_LT(result.bytes, kPictureSize) << "the transfer stops at the failed write";
    EXPECT_EQ(ReadFile(saveFolder() / "A1.jpg"), "older picture");
    EXPECT_EQ(FolderEntries(saveFolder().string()), std::vector<std::string>{"A1.jpg"});
}

TEST_F(DownloadToFileTest, StopAbandonsTheTransferAndLeavesNothing) {
    WriteFile(saveFolder() / "A1.jpg", "older picture");
    std::stop_source stop;
    DownloadOptions options;
    options.stop = stop.get_token();
    // Stop is requested at the first progress call, so the transfer ends after its first chunk
    // with fewer bytes than the picture.
    options.progress = [&](std::size_t, std::size_t) { stop.request_stop(); };

    const DownloadResult result = Download("A1.jpg", options);

    EXPECT_EQ(result.outcome, DownloadOutcome::Cancelled);
    EXPECT_LT(result.bytes, kPictureSize);
    EXPECT_EQ(ReadFile(saveFolder() / "A1.jpg"), "older picture");
    EXPECT_EQ(FolderEntries(saveFolder().string()), std::vector<std::string>{"A1.jpg"});

    server_->ClearRequests();
    // The same options carry a token that is already stopped, so the second call is Cancelled
    // before any request.
    EXPECT_EQ(Download("A1.jpg", options).outcome, DownloadOutcome::Cancelled);
    EXPECT_TRUE(server_->Requests().empty()) << "a stop before the start fetches nothing";
}

TEST_F(DownloadToFileTest, StopEndsAStalledTransferAtOnce) {
    // The closing window stops a queue download that waits on a silent server.
    server_->SetFault("pics/A1.jpg", Fault().Stall(1000, 10000));
    std::stop_source stop;
    DownloadOptions options;
    options.stop = stop.get_token();
    // A 15 s time-out outlasts the 10 s silence, so only the stop request can end this transfer
    // quickly.
    options.readTimeout = std::chrono::milliseconds(15000);
    // Atomic because progress writes it on the downloading thread while the closer thread reads
    // it.
    std::atomic<std::size_t> received{0};
    options.progress = [&](std::size_t bytes, std::size_t) { received = bytes; };
    std::chrono::steady_clock::time_point stoppedAt;
    std::thread closer([&] {
        // The window closes once the bytes before the silence are in.
        EXPECT_TRUE(testing::WaitFor([&] { return received >= 1000; }, std::chrono::seconds(5)));
        stoppedAt = std::chrono::steady_clock::now();
        stop.request_stop();
    });
    const DownloadResult result = Download("A1.jpg", options);
    closer.join();
    // Measured from the stop, so that a slow start on a busy machine does not count; the
    // silence lasts 10 s.
    EXPECT_LT(std::chrono::steady_clock::now() - stoppedAt, std::chrono::milliseconds(2000));
    EXPECT_EQ(result.outcome, DownloadOutcome::Cancelled);
    // No older file was written here, so a cancelled transfer must leave the folder empty.
    EXPECT_TRUE(FolderEntries(saveFolder().string()).empty());
}

}  // namespace
}  // namespace kestrova
