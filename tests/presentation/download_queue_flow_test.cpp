#include <gtest/gtest.h>

#include <filesystem>

#include "core/Marks.h"
#include "platform/GbkCodec.h"
#include "tests/support/WindowFixture.h"

namespace kestrova {
namespace {

namespace fs = std::filesystem;

// Two categories with pictures on the server; the queue runs its jobs through the real
// transport against the catalogue server.
class DownloadQueueFlowTest : public testing::WindowFixture {
  protected:
    DownloadQueueFlowTest() {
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
    fs::path SaveFolder() { return fs::path(GbkToUtf8(state->EdtSavePath)); }
    std::string Saved(const std::string& name) {
        std::ifstream in(SaveFolder() / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
};

TEST_F(DownloadQueueFlowTest, EntriesDownloadInOrderThenTheTimerStops) {
    MainWindowState& window = StartWindow();
    window.AddToQueue("A1", Utf8ToGbk("新年 图"), 0);
    window.AddToQueue("A1", Utf8ToGbk("新年 图"), 0);  // the same caption twice: both run
    window.AddToQueue("A9", "gone", 5);                // 404: removed, the queue goes on
    EXPECT_TRUE(ports.timerDownQueue.enabled);
    EXPECT_TRUE(IsMarked(window.catalogue.DownloadMarks[0], 0));
    EXPECT_EQ(window.ListQueue.size(), 3u);

    window.TimerDownQueueTimer();  // starts the first; each end starts the next at once
    EXPECT_EQ(ports.worker.started.size(), 3u);
    EXPECT_EQ(window.ListQueue.size(), 0u);
    EXPECT_EQ(Saved("A1.jpg"), "jpeg A1");
    EXPECT_FALSE(fs::exists(SaveFolder() / "A9.jpg"));

    EXPECT_FALSE(ports.timerDownQueue.enabled) << "the empty queue stops the timer";
    EXPECT_EQ(GbkToUtf8(window.StatusPanels[2]), "正在下载文件: <空>");
    EXPECT_EQ(window.ProgressBar1.position, 0);
    EXPECT_TRUE(window.ListQueue.QueueCurrent().empty());
}

TEST_F(DownloadQueueFlowTest, NamingAndCategoryAreReadWhenTheDownloadStarts) {
    MainWindowState& window = StartWindow();
    window.ChkChinese.checked = true;
    window.AddToQueue("A1", Utf8ToGbk("新年 图"), 0);
    window.TimerDownQueueTimer();
    EXPECT_EQ(Saved(GbkToUtf8(Utf8ToGbk("A1新年图.jpg"))), "jpeg A1");

    // A waiting entry is fetched from the category shown when its turn comes.
    window.ChkChinese.checked = false;
    window.ListQueue.Append(Utf8ToGbk("A1  新年 图"));
    window.BtnCateClick(1);
    window.TimerDownQueueTimer();
    EXPECT_EQ(ports.worker.started.back(), table->At(0) + "dq/A1.png");
    EXPECT_EQ(Saved("A1.png"), "png A1");
}

TEST_F(DownloadQueueFlowTest, AutoOpenOpensOnlySavedFiles) {
    MainWindowState& window = StartWindow();
    window.ChkAutoOpen.checked = true;
    window.AddToQueue("A2", Utf8ToGbk("春"), 1);
    window.AddToQueue("A9", "gone", 5);
    window.TimerDownQueueTimer();
    ASSERT_EQ(ports.fileOpener.opened.size(), 1u);
    EXPECT_EQ(fs::path(ports.fileOpener.opened[0]).filename(), "A2.jpg");
}

}  // namespace
}  // namespace kestrova
