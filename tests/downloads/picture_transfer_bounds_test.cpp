// The bounds of the two picture downloads, the queue's and the dialog's, on a server that
// trickles: neither falls silent for long, so only a bound proportional to what arrived ends
// them.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "downloads/DownloadDialogState.h"
#include "downloads/PictureLimitSetting.h"
#include "downloads/QueueJob.h"
#include "tests/downloads/DownloadFixture.h"
#include "tests/support/DownloadFakes.h"
#include "tests/support/FastClock.h"
#include "tests/support/PlatformFakes.h"

namespace kestrova {
namespace {

using std::chrono::seconds;
using testing::FolderEntries;
using testing::PictureBytes;
using testing::ReadFile;

enum class Downloader { Queue, Dialog };

class PictureTransferBoundsTest : public testing::DownloadServerTest {
  protected:
    // Downloads pics/A1.jpg into the save folder as the queue or the dialog does; true when
    // the file was saved.
    bool Download(Downloader downloader, std::size_t byteLimit = kPictureByteLimit) {
        if (downloader == Downloader::Queue) {
            const QueuedDownload job = PlanQueuedDownload(
                "A1  x", {base(), "pics", ".jpg", saveFolder().string(), false, byteLimit});
            return RunQueuedDownload(fastTransport_, job).saved();
        }
        DownloadDialogState dialog({fastTransport_, messages_, opener_, {}});
        dialog.PrepareDownload(base() + "pics/", "A1|x|2010|.jpg", saveFolder().string(), "2010",
                               false, byteLimit);
        dialog.FormShow();
        dialog.BtnSaveClick();
        return dialog.LastResult() && dialog.LastResult()->saved();
    }

    // A clock ten times faster than the real one: a server that sends a byte every 500 ms
    // sends one every 5 s by it.
    const TransferClock clock_ = testing::FastClock(10);
    CurlTransport fastTransport_{clock_};
    testing::FakeMessages messages_;
    testing::FakeFileOpener opener_;
};

TEST_F(PictureTransferBoundsTest, ATrickledPictureEndsWithinAMinuteAndLeavesNothing) {
    struct Case {
        const char* name;
        Downloader downloader;
        std::optional<Fault> fault;
        bool saved;
    } cases[] = {
        {"the queue, a byte every 5 s", Downloader::Queue, Fault().Trickle(500), false},
        {"the dialog, a byte every 5 s", Downloader::Dialog, Fault().Trickle(500), false},
        {"the queue, sent at once", Downloader::Queue, std::nullopt, true},
        {"the dialog, sent at once", Downloader::Dialog, std::nullopt, true},
    };
    const std::string picture = PictureBytes(1 << 20);  // weeks at a byte every 5 s
    Publish("A1.jpg", picture);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server_->ClearFaults();
        if (c.fault) {
            server_->SetFault("pics/A1.jpg", *c.fault);
        }
        std::filesystem::remove(saveFolder() / "A1.jpg");
        const auto start = clock_();

        EXPECT_EQ(Download(c.downloader), c.saved);

        // Half a minute of the minimum rate's window, and a little for the checks' steps.
        EXPECT_LT(clock_() - start, seconds(45));
        if (c.saved) {
            EXPECT_TRUE(ReadFile(saveFolder() / "A1.jpg") == picture);
        } else {
            EXPECT_EQ(FolderEntries(saveFolder().string()), std::vector<std::string>{});
        }
    }
}

// The bound the settings file names holds for both downloads: a picture over it leaves nothing.
TEST_F(PictureTransferBoundsTest, BothDownloadsTakeTheBoundOfTheSetting) {
    const std::string picture = PictureBytes(64 * 1024);
    Publish("A1.jpg", picture);
    for (const Downloader downloader : {Downloader::Queue, Downloader::Dialog}) {
        for (const std::string_view setting : {"1024", "65536", "65535", ""}) {
            SCOPED_TRACE(std::string(setting));
            std::filesystem::remove(saveFolder() / "A1.jpg");
            const bool fits = PictureByteLimitFrom(setting) >= picture.size();
            EXPECT_EQ(Download(downloader, PictureByteLimitFrom(setting)), fits);
            EXPECT_EQ(FolderEntries(saveFolder().string()),
                      fits ? std::vector<std::string>{"A1.jpg"} : std::vector<std::string>{});
        }
    }
}

TEST(PictureByteLimitSetting, OnlyAPositiveDecimalCountReplacesTheDefault) {
    const struct {
        std::string_view value;
        std::size_t limit;
    } cases[] = {
        {"", kPictureByteLimit},
        {"0", kPictureByteLimit},
        {"-5", kPictureByteLimit},
        {"+5", kPictureByteLimit},
        {"12ab", kPictureByteLimit},
        {" 12", kPictureByteLimit},
        {"99999999999999999999999", kPictureByteLimit},
        {"1", 1},
        {"2147483648", std::size_t{2147483648}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PictureByteLimitFrom(c.value), c.limit) << '"' << c.value << '"';
    }
}

}  // namespace
}  // namespace kestrova
