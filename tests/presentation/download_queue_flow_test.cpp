/*
 * Runs the download queue of a started main window against a served catalogue. The constructor
 * serves page and feed documents for two categories and three picture files. Each test must call
 * StartWindow before it uses the queue. AddToQueue marks the cell and enables the timer, and a
 * single TimerDownQueueTimer call then works through the whole queue. The tests then read the
 * files from the session's save folder and the marks kept per category.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "core/Marks.h"
#include "platform/GbkCodec.h"
#include "platform/ReadError.h"
#include "tests/support/MainWindowStateSetUp.h"
#include "tests/support/WindowFixture.h"

namespace kestrova {
namespace {

namespace fs = std::filesystem;

// Two categories with pictures on the server; the queue runs its jobs through the real
// transport against the catalogue server.
class DownloadQueueFlowTest : public testing::WindowFixture {
  protected:
    DownloadQueueFlowTest() {
        // Each category lists its folder and extension. Category 0 fetches "jz/<number>.jpg" and
        // category 1 fetches "dq/<number>.png", which is why the pictures are served under those
        // paths.
        Configuration("建筑|jz|.jpg,电气|dq|.png");
        Document("qv/Page0.dat", "0\tA1|新年 图|2010,1\tA2|春|2011\r\n0\r\n");
        Document("qv/Changer0.dat", "s\r\n1\r\nt\r\n0\r\n");
        Document("qv/Page1.dat", "0\tA1|电|2010\r\n0\r\n");
        Document("qv/Changer1.dat", "s\r\n1\r\nt\r\n0\r\n");
        Document("jz/A1.jpg", "jpeg A1");
        Document("jz/A2.jpg", "jpeg A2");
        Document("dq/A1.png", "png A1");
        ports.worker.transport = &transport;
    }
    // The save path is held GBK-encoded, so it is converted to UTF-8 before it becomes a
    // filesystem path.
    fs::path SaveFolder() { return fs::path(GbkToUtf8(state->Session().EdtSavePath())); }
    // A missing file reads as an empty string, because reading a stream that failed to open yields
    // nothing.
    std::string Saved(const std::string& name) {
        std::ifstream in(SaveFolder() / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
};

TEST_F(DownloadQueueFlowTest, EntriesDownloadInOrderThenTheTimerStops) {
    MainWindowState& window = StartWindow();
    window.Queue().AddToQueue("A1", Utf8ToGbk("新年 图"), 0);
    window.Queue().AddToQueue("A1", Utf8ToGbk("新年 图"), 0);  // the same caption twice: both run
    window.Queue().AddToQueue("A9", "gone", 5);                // 404: removed, the queue goes on
    EXPECT_TRUE(ports.timerDownQueue.enabled);
    // The mark is set when the entry is queued, before any download. The third argument is the
    // cell index in the current category.
    EXPECT_TRUE(IsMarked(window.CatalogueState().DownloadMarks[0], 0));
    EXPECT_EQ(window.Queue().ListQueue().size(), 3u);

    window.Queue().TimerDownQueueTimer();  // starts the first; each end starts the next at once
    // All three were started, including the one answered with 404.
    EXPECT_EQ(ports.worker.started.size(), 3u);
    EXPECT_EQ(window.Queue().ListQueue().size(), 0u);
    EXPECT_EQ(Saved("A1.jpg"), "jpeg A1");
    EXPECT_FALSE(fs::exists(SaveFolder() / "A9.jpg"));

    EXPECT_FALSE(ports.timerDownQueue.enabled) << "the empty queue stops the timer";
    // Once the queue is done, the status keeps the last entry's failure, naming its number and
    // caption.
    EXPECT_EQ(GbkToUtf8(window.Queue().StatusText()), "下载失败: A9  gone")
        << "the last one failed";
    // The progress bar is back at zero and no entry is current.
    EXPECT_EQ(window.Queue().ProgressBar1().position, 0u);
    EXPECT_TRUE(window.Queue().ListQueue().QueueCurrent().empty());
}

TEST_F(DownloadQueueFlowTest, NamingAndCategoryAreReadWhenTheDownloadStarts) {
    MainWindowState& window = StartWindow();
    // With this box ticked, the saved name is the number followed by the caption with its space
    // dropped: "A1" and "新年 图" give "A1新年图.jpg".
    window.Options().ChkChineseClick(true);
    window.Queue().AddToQueue("A1", Utf8ToGbk("新年 图"), 0);
    window.Queue().TimerDownQueueTimer();
    EXPECT_EQ(Saved(GbkToUtf8(Utf8ToGbk("A1新年图.jpg"))), "jpeg A1");

    // A waiting entry is fetched from the category shown when its turn comes.
    window.Options().ChkChineseClick(false);
    window.Queue().AddToQueue("A1", Utf8ToGbk("新年 图"), 0);
    // The category is switched after queueing and before the timer runs, so the entry is fetched
    // from category 1 as "dq/A1.png".
    window.BtnCateClick(1);
    window.Queue().TimerDownQueueTimer();
    // table->At(0) is the first server's base URL.
    EXPECT_EQ(ports.worker.started.back(), table->At(0) + "dq/A1.png");
    EXPECT_EQ(Saved("A1.png"), "png A1");
}

TEST_F(DownloadQueueFlowTest, AutoOpenOpensOnlySavedFiles) {
    MainWindowState& window = StartWindow();
    window.Queue().ChkAutoOpenClick(true);
    window.Queue().AddToQueue("A2", Utf8ToGbk("春"), 1);
    window.Queue().AddToQueue("A9", "gone", 5);
    window.Queue().TimerDownQueueTimer();
    ASSERT_EQ(ports.fileOpener.opened.size(), 1u);
    // Only the saved A2 reaches the file opener; the failed A9 does not.
    EXPECT_EQ(fs::path(ports.fileOpener.opened[0]).filename(), "A2.jpg");
}

// A download that saved nothing is not shown as done: its cell and rows show the mark they had
// before it was queued, and the status says it failed until a download saves its file.
TEST_F(DownloadQueueFlowTest, AFailedDownloadGivesItsCellItsMarkBackAndSaysSo) {
    MainWindowState& window = StartWindow();
    // With the file gone, all three cases fail the same way.
    fs::remove(catalogue.served() / "jz" / "A1.jpg");  // answered with 404
    const auto mark = [&](std::size_t cell) {
        return std::string(MarkAt(window.CatalogueState().DownloadMarks[0], cell));
    };
    const struct {
        const char* name;
        std::function<void()> queue;
        std::string markBefore;
    } cases[] = {
        {"queued by the poll", [&] { window.Queue().AddToQueue("A1", Utf8ToGbk("新年 图"), 0); },
         ""},
        {"queued from the software list", [&] { window.LatestUploads().ListMainClick(0); }, ""},
        {"opened in the dialog before", [&] { window.Queue().AddToQueue("A1", "x", 0); },
         std::string(kMarkTick)},
    };
    for (const auto& c : cases) {
        // The mark is written straight into the catalogue to set each case's starting state; the
        // first two cases start unmarked and the third starts with a tick.
        SetMark(MainWindowStateSetUp::CatalogueOf(window).DownloadMarks[0], 0, c.markBefore);
        ASSERT_EQ(window.LatestUploads().ListMain()[0].number, "0");
        c.queue();
        // Queueing ticks the cell whatever it showed before.
        EXPECT_EQ(mark(0), kMarkTick) << c.name;
        window.Queue().TimerDownQueueTimer();
        EXPECT_EQ(window.Queue().ListQueue().size(), 0u) << c.name;
        // After the failure, the catalogue, the main list row and the top list row all show the
        // starting mark again.
        EXPECT_EQ(mark(0), c.markBefore) << c.name;
        EXPECT_EQ(window.LatestUploads().ListMain()[0].mark, c.markBefore) << c.name;
        EXPECT_EQ(window.LatestUploads().TopList()[0].mark, c.markBefore) << c.name;
        EXPECT_EQ(GbkToUtf8(window.Queue().StatusText()).rfind("下载失败: A1", 0), 0u) << c.name;
    }

    // A saved file keeps its mark and ends the failure's word.
    window.Queue().AddToQueue("A2", Utf8ToGbk("春"), 1);
    window.Queue().TimerDownQueueTimer();
    EXPECT_EQ(mark(1), kMarkTick);
    // A saved file puts the status back to its idle text, which names no file.
    EXPECT_EQ(GbkToUtf8(window.Queue().StatusText()), "正在下载文件: <空>");
}

TEST_F(DownloadQueueFlowTest, EveryHandlerMovesTheChangeCountAndBoxesKeepTheirOwnTick) {
    MainWindowState& window = StartWindow();
    DownloadQueuePanel& queue = window.Queue();
    const std::function<void()> handlers[] = {
        [&] { queue.ChkAutoOpenClick(true); },
        [&] { queue.ChkAutoQueueClick(true); },
        [&] { queue.AddToQueue("A2", Utf8ToGbk("春"), 1); },
        [&] { queue.TimerDownQueueTimer(); },
        [&] { queue.ChkAutoOpenClick(false); },
    };
    // The change count must move after every handler, including the box clicks and the timer run.
    for (const auto& handler : handlers) {
        const unsigned before = queue.Changes();
        handler();
        EXPECT_NE(queue.Changes(), before);
    }
    // The last click cleared auto-open while auto-queue stays ticked: each box keeps its own
    // value.
    EXPECT_FALSE(queue.AutoOpen());
    EXPECT_TRUE(queue.AutoQueue());
    EXPECT_EQ(Saved("A2.jpg"), "jpeg A2");

    // A handler that throws half-way has still changed the list: it counts.
    MainWindowStateSetUp::CatalogueOf(window).CurrentCategory = 7;
    const unsigned before = queue.Changes();
    EXPECT_THROW(queue.AddToQueue("A3", "x", 1), ReadError);
    EXPECT_EQ(queue.ListQueue().size(), 1u);
    EXPECT_NE(queue.Changes(), before);
}

}  // namespace
}  // namespace kestrova
