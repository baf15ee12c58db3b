/*
 * Exercises DownloadQueue first on its own and then through a fixture that plays the window's
 * timer loop. Each TimerDownQueueTimer tick returns an action (Start, None or Stop) and a status
 * text. A started front entry stays current until FinishFront removes it, and only then does a
 * later tick start the entry behind it. Marks given to RememberLastEntryMark attach to the last
 * appended entry and come back from FinishFront when that entry ends. The fixture plans each
 * started job from settings read at that tick, runs it in line, and passes the result to
 * FinishQueuedDownload.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Catalogue.h"
#include "core/Texts.h"
#include "downloads/DownloadQueue.h"
#include "downloads/QueueJob.h"
#include "platform/ReadError.h"
#include "tests/downloads/DownloadFixture.h"
#include "tests/support/DownloadFakes.h"

namespace kestrova {
namespace {

using Action = DownloadQueue::TickAction;
using testing::FolderEntries;
using testing::ReadFile;
using testing::WriteFile;

constexpr std::string_view kMarkTickForTest = "\xA1\xCC";

// Builds the status a Start tick should show: the downloading prefix followed by the caption, so
// "A1  x" is expected as the prefix plus "A1  x".
std::string Status(std::string_view caption) {
    return std::string(texts::kDownloadingPrefix) + std::string(caption);
}

// The very first tick on an empty queue already returns Stop, with no current entry, and Front
// throws ReadError instead of returning an entry.
TEST(DownloadQueueTest, TickOnAnEmptyQueueStopsAndShowsNone) {
    DownloadQueue queue;
    const DownloadQueue::Tick tick = queue.TimerDownQueueTimer();
    EXPECT_EQ(tick.action, Action::Stop);
    EXPECT_EQ(tick.status, texts::kDownloadingNone);
    EXPECT_EQ(queue.QueueCurrent(), "");
    EXPECT_THROW(queue.Front(), ReadError);
}

// Identical captions are separate entries. Finishing the first removes only one, so size drops
// from 2 to 1, and the next tick starts the second instead of taking it as still running.
TEST(DownloadQueueTest, EqualCaptionsOneAfterTheOtherBothStart) {
    DownloadQueue queue;
    queue.Append("A1  x");
    queue.Append("A1  x");

    EXPECT_EQ(queue.TimerDownQueueTimer().status, Status("A1  x"));
    EXPECT_EQ(queue.QueueCurrent(), "A1  x");
    // While an entry is current, a tick returns None.
    EXPECT_EQ(queue.TimerDownQueueTimer().action, Action::None);
    // FinishFront clears QueueCurrent, which is what lets the following tick return Start.
    queue.FinishFront();
    EXPECT_EQ(queue.QueueCurrent(), "");
    EXPECT_EQ(queue.size(), 1u);

    EXPECT_EQ(queue.TimerDownQueueTimer().action, Action::Start);
    queue.FinishFront();
    EXPECT_EQ(queue.TimerDownQueueTimer().action, Action::Stop);
}

TEST(DownloadQueueTest, EntriesAddedDuringADownloadWaitBehindIt) {
    DownloadQueue queue;
    // EntryCaption joins stem and title with two blanks: ("A1", "x") becomes "A1  x", as the check
    // below shows.
    queue.Append(DownloadQueue::EntryCaption("A1", "x"));
    EXPECT_EQ(queue.TimerDownQueueTimer().action, Action::Start);
    queue.Append(DownloadQueue::EntryCaption("A2", "y"));
    EXPECT_EQ(queue.TimerDownQueueTimer().action, Action::None);
    EXPECT_EQ(queue.QueueCurrent(), "A1  x");

    // Only after FinishFront does a tick start A2, and Front then names the new head.
    queue.FinishFront();
    const DownloadQueue::Tick next = queue.TimerDownQueueTimer();
    EXPECT_EQ(next.action, Action::Start);
    EXPECT_EQ(next.status, Status("A2  y"));
    EXPECT_EQ(queue.Front(), "A2  y");
}

TEST(DownloadQueueTest, EachEntryKeepsTheMarkItSetUntilItEnds) {
    DownloadQueue queue;
    queue.RememberLastEntryMark({0, 3, ""});  // nothing to remember it on
    queue.Append("A3  x");
    queue.RememberLastEntryMark({0, 3, ""});
    queue.Append("B1  y");  // queued without a mark of its own
    queue.Append("A3  x");
    queue.RememberLastEntryMark({0, 3, std::string(kMarkTickForTest)});
    const QueuedMark cell3{0, 3, ""};
    // HoldsMarkOf matches on the first two fields only. cell3 has an empty third field, yet it
    // still matches after the first entry ends, when the only mark left carries kMarkTickForTest.
    EXPECT_TRUE(queue.HoldsMarkOf(cell3));
    EXPECT_FALSE(queue.HoldsMarkOf({1, 3, ""})) << "another category's cell";

    // The first entry returns the mark set right after it was appended, whose third field is
    // empty.
    const std::optional<QueuedMark> first = queue.FinishFront();
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(first->before, "");
    EXPECT_TRUE(queue.HoldsMarkOf(cell3)) << "the second entry of the cell still waits";
    // B1 was appended without a mark of its own, so finishing it yields no value.
    EXPECT_FALSE(queue.FinishFront().has_value());
    const std::optional<QueuedMark> last = queue.FinishFront();
    ASSERT_TRUE(last.has_value());
    EXPECT_EQ(last->before, kMarkTickForTest);
    EXPECT_FALSE(queue.HoldsMarkOf(cell3));
    EXPECT_FALSE(queue.FinishFront().has_value()) << "an empty queue";
}

// Works the queue as the window does: each tick follows the timer's decision, and a started
// entry's job (which the program runs on its worker thread) runs in line and finishes before
// the next tick. Category 0 is "pics" with ".jpg", category 1 "docs" with ".png".
class QueueRunTest : public testing::DownloadServerTest {
  protected:
    QueueRunTest() {
        catalogue_.SetCategories(TextList::from({"a|pics|.jpg", "b|docs|.png"}));
        catalogue_.CategoryDir = {"pics", "docs"};
        catalogue_.CategoryExt = {".jpg", ".png"};
    }

    void Add(std::string_view stem, std::string_view title) {
        queue_.Append(DownloadQueue::EntryCaption(stem, title));
        // Appending sets timerRunning_, just as the window starts its timer when something is
        // queued. RunUntilIdle loops only while this flag is set.
        timerRunning_ = true;
    }

    // A Stop clears the flag and shows the status, and a None does nothing. A Start plans the job
    // from the front caption, with settings read at this moment, so a later change of category or
    // chineseName_ affects only entries not yet started. It then runs the job synchronously and
    // hands the result to FinishQueuedDownload, which ends the entry.
    void Tick() {
        const DownloadQueue::Tick tick = queue_.TimerDownQueueTimer();
        if (tick.action == Action::Stop) {
            timerRunning_ = false;
            statusPanel_ = tick.status;
        } else if (tick.action == Action::Start) {
            statusPanel_ = tick.status;
            const QueuedDownload job = PlanQueuedDownload(
                queue_.Front(),
                ReadQueueJobSettings(catalogue_, base(), saveFolder().string(), chineseName_));
            EXPECT_EQ(queue_.TimerDownQueueTimer().action, Action::None)
                << "a tick during the download starts nothing";
            const DownloadResult result = RunQueuedDownload(transport_, job);
            outcomes_.push_back(result.outcome);
            FinishQueuedDownload(queue_, job, result, autoOpen_, opener_);
        }
    }

    void RunUntilIdle() {
        // The cap of 50 ticks ends a queue that never stops, so it fails the checks below instead
        // of looping forever.
        for (int ticks = 0; timerRunning_ && ticks < 50; ++ticks) {
            Tick();
        }
        EXPECT_FALSE(timerRunning_);
        EXPECT_EQ(statusPanel_, texts::kDownloadingNone);
        EXPECT_TRUE(queue_.empty());
        EXPECT_EQ(queue_.QueueCurrent(), "");
    }

    Catalogue catalogue_;
    DownloadQueue queue_;
    bool timerRunning_ = false;
    bool chineseName_ = false;
    bool autoOpen_ = false;
    std::string statusPanel_;
    std::vector<DownloadOutcome> outcomes_;
    testing::FakeFileOpener opener_;
};

TEST_F(QueueRunTest, EqualCaptionsAreBothDownloaded) {
    Publish("A1.jpg", "picture");
    Add("A1", "x");
    Add("A1", "x");
    RunUntilIdle();
    EXPECT_EQ(RequestedPaths(), (std::vector<std::string>{"pics/A1.jpg", "pics/A1.jpg"}));
    EXPECT_EQ(outcomes_, (std::vector{DownloadOutcome::Saved, DownloadOutcome::Saved}));
}

TEST_F(QueueRunTest, FailedEntriesAreRemovedAndTheNextStarts) {
    Publish("A1.jpg", "first");
    Publish("A3.jpg", "third");
    Publish("A4.jpg", "fourth");
    server_->SetFault("pics/A1.jpg", Fault().Answer(404, "<html>not here</html>"));
    server_->SetFault("pics/A3.jpg", Fault().Stall(2, 0));
    Add("A1", "x");
    Add("A2", "../escaped");  // missing on the server; its stem alone would be fine
    Add("A3", "y");
    Add("A4", "../z");  // stem + title climbs out of the folder: never fetched

    // These two ticks run A1 and A2 while chineseName_ is still false, so A2 is saved under its
    // stem and reaches the server. The switch affects A3 and A4 only. A4's name, stem plus title,
    // then holds a slash and is refused before any request.
    Tick();
    Tick();
    chineseName_ = true;  // read when each download starts: A3 and A4 take the title
    RunUntilIdle();

    EXPECT_EQ(outcomes_, (std::vector{DownloadOutcome::NotOk, DownloadOutcome::NotOk,
                                      DownloadOutcome::NoResponse, DownloadOutcome::UnsafeName}));
    EXPECT_EQ(RequestedPaths(),
              (std::vector<std::string>{"pics/A1.jpg", "pics/A2.jpg", "pics/A3.jpg"}));
    // No saved file and no leftover file remain, either in the save folder or beside it in the
    // root.
    EXPECT_EQ(FolderEntries(saveFolder().string()), std::vector<std::string>{});
    EXPECT_EQ(FolderEntries(root_.string()), (std::vector<std::string>{"save", "served"}));
}

TEST_F(QueueRunTest, CategorySwitchChangesDirectoryAndSuffixOfWaitingEntries) {
    Publish("A1.jpg", "picture");
    Publish("A2.png", "document", "docs");
    Add("A1", "x");
    Add("A2", "y");

    // The first tick starts A1 under category 0. Switching to category 1 before the next tick
    // makes A2 come from docs with ".png".
    Tick();
    catalogue_.CurrentCategory = 1;
    RunUntilIdle();

    EXPECT_EQ(RequestedPaths(), (std::vector<std::string>{"pics/A1.jpg", "docs/A2.png"}));
    EXPECT_EQ(ReadFile(saveFolder() / "A1.jpg"), "picture");
    EXPECT_EQ(ReadFile(saveFolder() / "A2.png"), "document");
}

TEST_F(QueueRunTest, ChineseNameReplacesAnExistingFileWithoutAsking) {
    const std::string utf8Name = "A1\xE6\x96\xB0\xE5\xB9\xB4\xE5\x9B\xBE.jpg";  // A1新年图.jpg
    WriteFile(saveFolder() / utf8Name, "older picture");
    Publish("A1.jpg", "picture");
    chineseName_ = true;
    // With chineseName_ set, the saved name is the stem plus the title with its blank dropped, and
    // it is written to disk in UTF-8. The older file of that name is replaced, leaving a single
    // entry.
    Add("A1", "\xD0\xC2\xC4\xEA \xCD\xBC");  // 新年 图
    RunUntilIdle();
    EXPECT_EQ(FolderEntries(saveFolder().string()), std::vector<std::string>{utf8Name});
    EXPECT_EQ(ReadFile(saveFolder() / utf8Name), "picture");
}

TEST_F(QueueRunTest, AutoOpenOpensOnlySavedFiles) {
    Publish("A1.jpg", "picture");
    autoOpen_ = true;
    Add("A1", "x");
    // A2 is not published and fails, so the opener receives only A1's saved path.
    Add("A2", "missing");
    RunUntilIdle();
    EXPECT_EQ(opener_.opened, std::vector<std::string>{(saveFolder() / "A1.jpg").string()});
}

}  // namespace
}  // namespace kestrova
