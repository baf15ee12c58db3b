/*
 * Exercises DownloadDialogState against a loopback catalogue server, with fakes for the message
 * boxes and the file opener. Each test prepares the dialog with a base URL, a picture record of
 * stem, title, time and suffix, a save folder and a time, shows it, then clicks. Save writes into
 * the save folder, under the title when asked. Open replaces the copy in the cache folder and
 * opens it. A dialog downloads at most once, closes after a click, reports progress through an
 * optional callback, and refuses names that would leave their folder.
 */
#include "downloads/DownloadDialogState.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "platform/Ports.h"
#include "platform/ShellFolders.h"
#include "tests/downloads/DownloadFixture.h"
#include "tests/support/DownloadFakes.h"
#include "tests/support/PlatformFakes.h"

namespace kestrova {
namespace {

using testing::FolderEntries;
using testing::ReadFile;
using testing::WriteFile;

using testing::FakeFileOpener;
using testing::FakeMessages;

// 春
const std::string kSpring = "\xB4\xBA";

// The dialog for picture A1 ("春", suffix ".jpg") of the "pics" directory, as the picture grid
// prepares it, with its home and cache folder in a temporary folder.
class DownloadDialogTest : public testing::DownloadServerTest {
  protected:
    // The cache folder path is taken here, after home_ is built, and lies two levels inside the
    // temporary home.
    DownloadDialogTest() {
        Publish("A1.jpg", "new picture");
        cacheFolder_ = ShellFolderPath("Cache");
    }

    // Here the save folder is given with a trailing slash; elsewhere it is given without one, so
    // both forms are in use.
    void Show(const std::string& stem = "A1", const std::string& title = "\xB4\xBA",
              bool chinese = false) {
        dialog_.PrepareDownload(base() + "pics/", stem + "|" + title + "|2010|.jpg",
                                saveFolder().string() + "/", "2010", chinese);
        dialog_.FormShow();
    }

    testing::TemporaryHome home_;
    std::string cacheFolder_;
    FakeMessages messages_;
    FakeFileOpener opener_;
    // No progress callback is given: the empty fourth member.
    DownloadDialogState dialog_{{transport_, messages_, opener_, {}}};
};

TEST_F(DownloadDialogTest, ShowFillsTheLabels) {
    Show();
    // The name label joins stem and title with two blanks.
    EXPECT_EQ(dialog_.LblName, "A1  " + kSpring);
    EXPECT_EQ(dialog_.LblTime, "2010");
    EXPECT_TRUE(dialog_.BtnOpenEnabled);
    EXPECT_TRUE(dialog_.BtnSaveEnabled);
    EXPECT_FALSE(dialog_.CloseRequested());
}

TEST_F(DownloadDialogTest, SaveAsksOnlyBeforeReplacing) {
    struct Case {
        const char* name;
        bool existing;
        bool answerYes;
        std::string expected;
        std::size_t requests;
    } cases[] = {
        {"new file", false, false, "new picture", 1},
        {"existing file, Yes", true, true, "new picture", 1},
        {"existing file, No", true, false, "older picture", 0},
    };
    // Each case builds a fresh dialog, since a dialog downloads only once. The file and the
    // request log are reset first.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(saveFolder() / "A1.jpg");
        if (c.existing) {
            WriteFile(saveFolder() / "A1.jpg", "older picture");
        }
        server_->ClearRequests();
        messages_.questions.clear();
        messages_.answerYes = c.answerYes;
        DownloadDialogState dialog({transport_, messages_, opener_, {}});
        dialog.PrepareDownload(base() + "pics/", "A1|" + kSpring + "|2010|.jpg",
                               saveFolder().string(), "2010", false);
        dialog.FormShow();

        dialog.BtnSaveClick();

        // Only a replacement asks, with the full target path followed by a fixed question text.
        // Answering No sends no request and keeps the older file.
        const std::vector<std::string> expectedQuestions =
            c.existing ? std::vector<std::string>{(saveFolder() / "A1.jpg").string() +
                                                  "\xD2\xD1\xB4\xE6\xD4\xDA\xA1\xA3\n"
                                                  "\xD2\xAA\xCC\xE6\xBB\xBB\xCB\xFC\xC2\xF0?"}
                       : std::vector<std::string>{};
        EXPECT_EQ(messages_.questions, expectedQuestions);
        EXPECT_EQ(ReadFile(saveFolder() / "A1.jpg"), c.expected);
        EXPECT_EQ(server_->Requests().size(), c.requests);
        // Every path closes the dialog and shows no message.
        EXPECT_TRUE(dialog.CloseRequested());
        EXPECT_TRUE(messages_.messages.empty());
    }
}

// The title arrives as GBK, and the file is named by it in UTF-8.
TEST_F(DownloadDialogTest, SaveUnderTheTitleWhenAsked) {
    Show("A1", kSpring, true);
    dialog_.BtnSaveClick();
    EXPECT_EQ(ReadFile(saveFolder() / "\xE6\x98\xA5.jpg"), "new picture");  // 春.jpg
}

// A 404 writes no body to the save folder and shows neither a message nor an error.
TEST_F(DownloadDialogTest, ErrorResponseSavesNothingAndSaysNothing) {
    server_->SetFault("pics/A1.jpg", Fault().Answer(404, "<html>not here</html>"));
    Show();
    dialog_.BtnSaveClick();
    EXPECT_EQ(FolderEntries(saveFolder().string()), std::vector<std::string>{});
    EXPECT_TRUE(messages_.messages.empty());
    EXPECT_TRUE(messages_.errors.empty());
    EXPECT_TRUE(dialog_.CloseRequested());
}

TEST_F(DownloadDialogTest, OpenReplacesTheCachedCopyAndOpensIt) {
    ASSERT_FALSE(cacheFolder_.empty());
    // A copy already in the cache is replaced, not reused, before it is opened.
    WriteFile(cacheFolder_ + "/A1.jpg", "stale copy");
    Show();

    dialog_.BtnOpenClick(cacheFolder_);

    EXPECT_EQ(ReadFile(cacheFolder_ + "/A1.jpg"), "new picture");
    EXPECT_EQ(opener_.opened, std::vector<std::string>{cacheFolder_ + "/A1.jpg"});
    EXPECT_EQ(FolderEntries(saveFolder().string()), std::vector<std::string>{});
    EXPECT_TRUE(dialog_.CloseRequested());
}

// A failed open still removes the stale cached copy, so nothing old is opened.
TEST_F(DownloadDialogTest, FailedOpenLeavesNoStaleCopyAndOpensNothing) {
    WriteFile(cacheFolder_ + "/A1.jpg", "stale copy");
    server_->SetFault("pics/A1.jpg", Fault().Answer(404, "<html>not here</html>"));
    Show();

    dialog_.BtnOpenClick(cacheFolder_);

    EXPECT_EQ(FolderEntries(cacheFolder_), std::vector<std::string>{});
    EXPECT_TRUE(opener_.opened.empty());
}

// An empty cache folder stops Open before any request.
TEST_F(DownloadDialogTest, OpenWithoutCacheFolderDoesNothing) {
    Show();
    dialog_.BtnOpenClick("");
    EXPECT_TRUE(server_->Requests().empty());
    EXPECT_TRUE(opener_.opened.empty());
    EXPECT_TRUE(dialog_.CloseRequested());
}

TEST_F(DownloadDialogTest, CancelDownloadsNothing) {
    Show();
    dialog_.BtnCancelClick();
    EXPECT_TRUE(dialog_.CloseRequested());
    EXPECT_TRUE(server_->Requests().empty());
    EXPECT_EQ(FolderEntries(saveFolder().string()), std::vector<std::string>{});
}

// Cancel (or the dialog's close button) while the picture is still coming stops the transfer
// at once, for the open and the save alike: no file, no partial file, and the dialog closes.
// The click comes as the window delivers it during the wait, on the thread of the transfer's
// progress here.
TEST_F(DownloadDialogTest, CancelDuringTheDownloadStopsItAtOnceAndLeavesNothing) {
    // 4096 bytes sent slowly keep the transfer running long enough for the progress callback to
    // cancel it.
    Publish("A1.jpg", std::string(4096, 'x'));
    server_->SetFault("pics/A1.jpg", Fault().Trickle(100));  // seven minutes for the picture
    for (const bool open : {false, true}) {
        SCOPED_TRACE(open ? "open" : "save");
        // The callback needs the dialog's address, which exists only after construction, so it
        // reads this pointer, which is set just below.
        DownloadDialogState* cancelling = nullptr;
        DownloadDialogState dialog({transport_, messages_, opener_, [&](const ProgressBarLook&) {
                                        if (cancelling) {
                                            cancelling->BtnCancelClick();
                                        }
                                    }});
        cancelling = &dialog;
        dialog.PrepareDownload(base() + "pics/", "A1|t|2010|.jpg", saveFolder().string(), "2010",
                               false);
        dialog.FormShow();
        const auto start = std::chrono::steady_clock::now();

        if (open) {
            dialog.BtnOpenClick(cacheFolder_);
        } else {
            dialog.BtnSaveClick();
        }

        // This limit is well under the trickle's duration, showing that the transfer stopped
        // instead of finishing.
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
        ASSERT_TRUE(dialog.LastResult());
        EXPECT_EQ(dialog.LastResult()->outcome, DownloadOutcome::Cancelled);
        EXPECT_TRUE(dialog.CloseRequested());
        // Neither folder holds a partial file, whichever button started the download.
        EXPECT_EQ(FolderEntries(saveFolder().string()), std::vector<std::string>{});
        EXPECT_EQ(FolderEntries(cacheFolder_), std::vector<std::string>{});
        EXPECT_TRUE(opener_.opened.empty());
    }
}

// The first click disables both buttons, and later clicks of either do nothing: one request, and
// nothing opened.
TEST_F(DownloadDialogTest, DownloadsOnceWhateverIsClickedNext) {
    Show();
    dialog_.BtnSaveClick();
    EXPECT_FALSE(dialog_.BtnOpenEnabled);
    EXPECT_FALSE(dialog_.BtnSaveEnabled);

    dialog_.BtnSaveClick();
    dialog_.BtnOpenClick(cacheFolder_);

    EXPECT_EQ(server_->Requests().size(), 1u);
    EXPECT_TRUE(opener_.opened.empty());
}

// A title or stem from the server that would climb out of its folder: no question, no
// request, no file anywhere, no message.
TEST_F(DownloadDialogTest, UnsafeNamesDownloadNothing) {
    // A file at each escape target lets the test see that none was overwritten.
    WriteFile(root_ / "escaped.jpg", "outside");
    WriteFile(home_.root() / "escaped.jpg", "outside");  // the cache folder's "../../"
    // Three titles saved under the title are refused before any question or request: one with a
    // parent step, one with a separator and one with a drive colon. A stem with a parent step is
    // refused too.
    for (const auto& [stem, title, chinese] :
         {std::tuple<std::string, std::string, bool>{"A1", "../escaped", true},
          {"A1", "sub/x", true},
          {"A1", "c:x", true},
          {"../escaped", "t", false}}) {
        SCOPED_TRACE(stem + " " + title);
        messages_.answerYes = true;
        DownloadDialogState save({transport_, messages_, opener_, {}});
        save.PrepareDownload(base() + "pics/", stem + "|" + title + "|2010|.jpg",
                             saveFolder().string(), "2010", chinese);
        save.FormShow();
        save.BtnSaveClick();
        EXPECT_TRUE(save.CloseRequested());
    }
    DownloadDialogState open({transport_, messages_, opener_, {}});
    // Open is tried with a stem that climbs out of the cache folder toward the temporary home.
    open.PrepareDownload(base() + "pics/", "../../escaped|t|2010|.jpg", saveFolder().string(),
                         "2010", false);
    open.FormShow();
    open.BtnOpenClick(cacheFolder_);

    EXPECT_TRUE(server_->Requests().empty());
    EXPECT_TRUE(messages_.questions.empty());
    EXPECT_TRUE(messages_.messages.empty());
    EXPECT_TRUE(opener_.opened.empty());
    EXPECT_EQ(ReadFile(root_ / "escaped.jpg"), "outside");
    EXPECT_EQ(ReadFile(home_.root() / "escaped.jpg"), "outside");
    EXPECT_EQ(FolderEntries(saveFolder().string()), std::vector<std::string>{});
}

// A client that delivers a 1 MB body in a thousand chunks at once, reporting each.
class ChunkedClient : public HttpClient {
  public:
    // Get runs synchronously: each of the thousand chunks goes to the sink and then reports the
    // running total against one million bytes.
    HttpResponse Get(const HttpRequest& request) override {
        constexpr std::size_t kChunk = 1000;
        constexpr std::size_t kChunks = 1000;
        const std::string chunk(kChunk, 'x');
        for (std::size_t i = 1; i <= kChunks; ++i) {
            if (request.sink) {
                request.sink(chunk.data(), chunk.size());
            }
            if (request.progress) {
                request.progress(i * kChunk, kChunks * kChunk);
            }
        }
        HttpResponse response;
        response.status = 200;
        response.complete = true;
        return response;
    }
};

// Hands out a ChunkedClient for every request, so no server is involved.
class ChunkedTransport : public HttpTransport {
  public:
    std::unique_ptr<HttpClient> NewClient() override { return std::make_unique<ChunkedClient>(); }
};

TEST_F(DownloadDialogTest, TheBarIsFedAFewTimesASecondNotOncePerChunk) {
    ChunkedTransport chunked;
    std::vector<ProgressBarLook> looks;
    DownloadDialogState dialog(
        {chunked, messages_, opener_, [&](const ProgressBarLook& look) { looks.push_back(look); }});
    dialog.PrepareDownload(base() + "pics/", "A1|t|2010|.jpg", saveFolder().string() + "/", "2010",
                           false);
    dialog.FormShow();
    dialog.BtnSaveClick();
    // A thousand chunks within microseconds: the first report and the one reaching the length
    // (a few more only if this thread stalled for the throttle's interval).
    ASSERT_GE(looks.size(), 2u);
    // Fewer than twenty looks from a thousand reports shows that the callback is throttled by
    // time, not called once per chunk.
    EXPECT_LT(looks.size(), 20u);
    EXPECT_EQ(looks.back().position, looks.back().maximum) << "the bar ends full";
    EXPECT_EQ(ReadFile(saveFolder() / "A1.jpg").size(), 1'000'000u);
}

}  // namespace
}  // namespace kestrova
