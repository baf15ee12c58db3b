/*
 * Tests the software tab: the latest-uploads lists, queueing from them and from search results,
 * category tabs and the save-folder chooser. It also covers SaveFolderPanel's delete, open and
 * rename rules. The fixture serves two categories; category 0's recent list names cells by number,
 * one negated and one whose record claims another cell number. ListMainRow finds a ListMain row by
 * the start of its caption. CellMarked reads category 0's download marks, which a queued row sets
 * and which make later clicks ask a question first.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "core/Marks.h"
#include "core/Texts.h"
#include "platform/GbkCodec.h"
#include "presentation/SaveFolderPanel.h"
#include "tests/support/MainWindowStateSetUp.h"
#include "tests/support/TemporaryFolder.h"
#include "tests/support/WindowFixture.h"

namespace kestrova {
namespace {

namespace fs = std::filesystem;

// Category 0's ListMain holds the rows of the recent entries 1, 3, -4, 5, 6 and 7 (cell 6 has
// an empty upload time; the record at 7 says it is cell 99, which names no mark). Category 1 is
// small and loads on a tab change.
class SoftwareTabTest : public testing::WindowFixture {
  protected:
    SoftwareTabTest() {
        Configuration("建筑|jz|.jpg,机械|jx|.jpg");
        Document("qv/Page0.dat",
                 "0\t目录,1\tA1|夏天|2015,2\tA2|秋|2011,3\ta3|冬|2012,4\tB4|冬雪|2013,"
                 "5\tC5|春天|2014,6\tD6|无|,99\tE9|远|2016\r\n1,3,-4,5,6,7\r\n");
        Document("qv/Page1.dat", "0\tQ0|乙|2026\r\n0\r\n");
        for (int c = 0; c < 2; ++c) {
            Document("qv/Changer" + std::to_string(c) + ".dat", "s\r\n1\r\nt\r\n1\r\n");
        }
    }
    // Returns the first row whose caption starts with stem, or nothing when none does, so a case
    // can look a row up again after a click.
    std::optional<std::size_t> ListMainRow(const char* stem) {
        const RowList& list = state->LatestUploads().ListMain();
        for (std::size_t i = 0; i < list.size(); ++i) {
            if (list[i].caption.substr(0, std::string_view(stem).size()) == stem) {
                return i;
            }
        }
        return std::nullopt;
    }
    bool CellMarked(std::size_t cell) const {
        return IsMarked(state->CatalogueState().DownloadMarks[0], cell);
    }
};

TEST_F(SoftwareTabTest, AListMainClickQueuesTheRowAsItsMarkAndTimeSay) {
    const struct {
        const char* name;
        const char* stem;
        bool markedBefore;
        bool answerYes;
        std::size_t entries;  // queue entries afterwards
        bool error;
        bool closeBox = false;  // the question ends by its title-bar button
    } cases[] = {
        {"unmarked", "C5", false, false, 1, false},
        {"marked, No", "C5", true, false, 0, false},
        {"marked, Yes", "C5", true, true, 1, false},
        {"marked, box closed", "C5", true, false, 1, false, true},
        {"no upload time", "D6", false, true, 0, false},
        {"number names no mark", "E9", false, true, 1, true},
    };
    // Each case starts from a fresh window and fresh fake ports, so no mark or queue entry carries
    // over from an earlier case.
    for (const auto& c : cases) {
        state.reset();
        ports = testing::FakeWindowPorts();
        MainWindowState& window = StartWindow();
        const std::optional<std::size_t> row = ListMainRow(c.stem);
        ASSERT_TRUE(row) << c.name;
        // A first click queues the row and marks its cell, putting the case in the marked state
        // the question depends on.
        if (c.markedBefore) {
            window.LatestUploads().ListMainClick(row);
            ASSERT_EQ(window.Queue().ListQueue().size(), 1u) << c.name;
        }
        const std::size_t before = window.Queue().ListQueue().size();
        ports.messages.answerYes = c.answerYes;
        ports.messages.closeBox = c.closeBox;
        // The queue timer is turned off here so the check below shows this click turning it back
        // on.
        ports.timerDownQueue.enabled = false;
        // Run returns false only when the click raises an error. For E9 the row is still queued,
        // but its number names no mark, so one error is reported and no cell is marked.
        EXPECT_EQ(window.Guard().Run([&] { window.LatestUploads().ListMainClick(row); }), !c.error)
            << c.name;
        EXPECT_EQ(window.Queue().ListQueue().size() - before, c.entries) << c.name;
        // Only an already marked row asks; No stops the queueing, while Yes and a closed box both
        // queue it. D6, with no upload time, neither queues nor asks.
        EXPECT_EQ(ports.messages.questions.size(), c.markedBefore ? 1u : 0u) << c.name;
        EXPECT_EQ(ports.messages.errors.size(), c.error ? 1u : 0u) << c.name;
        if (c.entries > 0) {
            const RowView shown = window.LatestUploads().ListMain()[*ListMainRow(c.stem)];
            // The queue entry is the row's caption as shown, and the row then carries the tick
            // mark and the mark colour.
            EXPECT_EQ(window.Queue().ListQueue().At(before), shown.caption) << c.name;
            EXPECT_EQ(shown.mark, kMarkTick) << c.name << ": the row is drawn red";
            EXPECT_EQ(ListMainColourName(shown), MarkColor) << c.name;
            EXPECT_TRUE(ports.timerDownQueue.enabled) << c.name;
        }
        // Only the C5 cases mark cell 5; D6 and E9 leave it unmarked.
        EXPECT_EQ(CellMarked(5), std::string(c.stem) == "C5") << c.name;
    }
}

TEST_F(SoftwareTabTest, ListMainKeepsItsOrderOnColumnClicks) {
    MainWindowState& window = StartWindow();
    auto stems = [&] {
        std::string out;
        for (const ListRow& row : window.LatestUploads().ListMain().rows()) {
            out += row.caption.substr(0, 2) + " ";
        }
        return out;
    };
    // Rows start newest first by time, with D6's empty time last. Clicking column 0 sorts by
    // caption from high to low, and a second click does not reverse it.
    EXPECT_EQ(stems(), "E9 A1 C5 B4 a3 D6 ") << "by time, newest text first";
    for (int click = 0; click < 2; ++click) {  // the same header again: the same order
        window.LatestUploads().ListMainColumnClick(0);
        EXPECT_EQ(stems(), "E9 D6 C5 B4 a3 A1 ") << "by caption, letters without case";
    }
    const struct {
        const char* a;
        const char* b;
        int sign;  // of ListMainCompare(a, b): positive when b's key is greater
    } cases[] = {{"abc", "ABD", 1}, {"AB", "abc", 1}, {"ab", "AB", 0}, {"b", "a", -1}};
    // ListMainCompare ignores case and is positive when b is greater, which gives the high-to-low
    // order. So abc against ABD is positive, ab against AB is zero, and b against a is negative.
    for (const auto& c : cases) {
        const int result = window.LatestUploads().ListMainCompare(ListRow{c.a, "", "", ""},
                                                                  ListRow{c.b, "", "", ""});
        // Reduces the result to -1, 0 or 1 so only its sign is checked.
        EXPECT_EQ((result > 0) - (result < 0), c.sign) << c.a << " / " << c.b;
    }
}

TEST_F(SoftwareTabTest, ASearchResultClickQueuesItAndLeavesTheList) {
    MainWindowState& window = StartWindow();
    window.Frame().PageControl1Change(WindowFramePanel::SoftwareTab);
    window.Search().SearchTextsTyped("", Utf8ToGbk("冬"));
    window.Search().BtnSearchClick();
    ASSERT_EQ(window.Search().SoftSearchList().size(), 2u);  // a3 and B4
    EXPECT_FALSE(window.Search().SoftSearchRowMarked(window.Search().SoftSearchList()[0]));

    // Clicking an unmarked result queues it, marks its cell 3 and removes the row, leaving B4.
    window.Search().SoftSearchListClick(0);
    EXPECT_EQ(window.Queue().ListQueue().size(), 1u);
    EXPECT_TRUE(CellMarked(3));
    EXPECT_TRUE(ports.timerDownQueue.enabled);
    ASSERT_EQ(window.Search().SoftSearchList().size(), 1u) << "the queued row leaves the list";
    EXPECT_EQ(GbkToUtf8(window.Search().SoftSearchList()[0].caption), "B4  冬雪");

    // The remaining row's cell marked meanwhile: red, and a question first; No keeps it.
    MainWindowStateSetUp::CatalogueOf(*state).DownloadMarks[0]->set(4, kMarkTick);
    EXPECT_TRUE(window.Search().SoftSearchRowMarked(window.Search().SoftSearchList()[0]));
    ports.messages.answerYes = false;
    // No answers the question and keeps the row.
    window.Search().SoftSearchListClick(0);
    EXPECT_EQ(ports.messages.questions.size(), 1u);
    EXPECT_EQ(window.Search().SoftSearchList().size(), 1u);

    // Closing the question by its title-bar button goes on as Yes does.
    ports.messages.closeBox = true;
    window.Search().SoftSearchListClick(0);
    EXPECT_EQ(ports.messages.questions.size(), 2u);
    EXPECT_EQ(window.Queue().ListQueue().size(), 2u);
    EXPECT_TRUE(window.Search().SoftSearchList().empty());
}

// A picture queued from the search results is ticked in the latest-uploads lists as well: its
// rows there are drawn red, and a click on its ListMain row asks before queueing it again.
TEST_F(SoftwareTabTest, APictureQueuedFromTheResultsIsTickedInTheLists) {
    MainWindowState& window = StartWindow();
    window.Frame().PageControl1Change(WindowFramePanel::SoftwareTab);
    window.Search().SearchTextsTyped("", Utf8ToGbk("冬"));
    window.Search().BtnSearchClick();
    ASSERT_EQ(window.Search().SoftSearchList().size(), 2u);  // a3 and B4
    window.Search().SoftSearchListClick(1);                  // B4, cell 4: "-4" in the recent list
    ASSERT_TRUE(CellMarked(4));

    const auto ticks = [](const RowList& list) {
        std::string out;
        for (const ListRow& row : list.rows()) {
            out += row.caption.substr(0, 2) + (row.mark == kMarkTick ? "+ " : "- ");
        }
        return out;
    };
    // The tick shows on B4 in both lists although it was queued from the results. ListMain is in
    // time order and TopList in caption order.
    EXPECT_EQ(ticks(window.LatestUploads().ListMain()), "E9- A1- C5- B4+ a3- D6- ");
    EXPECT_EQ(ListMainColourName(window.LatestUploads().ListMain()[*ListMainRow("B4")]), MarkColor);
    EXPECT_EQ(ticks(window.LatestUploads().TopList()), "E9- D6- C5- B4+ a3- A1- ");

    ports.messages.answerYes = false;
    // A click on the ticked row asks first, and answering No leaves the queue at its one entry.
    window.LatestUploads().ListMainClick(ListMainRow("B4"));
    EXPECT_EQ(ports.messages.questions.size(), 1u) << "asked before queueing it again";
    EXPECT_EQ(window.Queue().ListQueue().size(), 1u);
}

TEST_F(SoftwareTabTest, TheCategoryTabsReloadAnotherCategoryOnly) {
    MainWindowState& window = StartWindow();
    const int shows = ports.busyPopup.shows;
    // Choosing the category already shown reloads nothing, so no busy popup appears.
    window.tbcSoftCateChange(0);
    EXPECT_EQ(ports.busyPopup.shows, shows) << "the category shown: nothing";
    // Another category reloads with one busy popup and updates the current category, its button,
    // the tab index and the grid.
    window.tbcSoftCateChange(1);
    EXPECT_EQ(ports.busyPopup.shows, shows + 1);
    EXPECT_EQ(window.CatalogueState().CurrentCategory, 1);
    EXPECT_TRUE(window.CategoryBar().CategoryButtons()[1].red &&
                window.CategoryBar().CategoryButtons()[1].down);
    EXPECT_FALSE(window.CategoryBar().CategoryButtons()[0].red);
    EXPECT_EQ(window.CategoryBar().SoftCategoryTabIndex(), 1);
    EXPECT_EQ(GbkToUtf8(window.PictureGrid().SGMain().Cell(0, 0)), "0\tQ0|乙|2026");
    ASSERT_EQ(window.CategoryBar().PagerStrip().size(), 2u) << "全部, 第1页";

    // In zone mode, a category with nothing chosen shows the editing grid.
    ports.zoneLogin.user = "ann";
    ports.zoneLogin.storedSelection = "|Q0,";
    // With a stored selection naming Q0, a picture of category 1, zone mode shows that choice
    // rather than the editing grid. Switching to category 0, with nothing chosen, opens the
    // editing grid without errors.
    window.ChkSelfMouseDown();
    EXPECT_FALSE(window.Zone().Editing());
    window.tbcSoftCateChange(0);
    EXPECT_TRUE(window.Zone().Editing());
    EXPECT_TRUE(ports.messages.errors.empty());
}

TEST_F(SoftwareTabTest, TheFolderChooserSetsTheSaveFolderOrChangesNothing) {
    MainWindowState& window = StartWindow();
    const std::string before = window.Session().EdtSavePath();
    // The first chooser call is cancelled and changes nothing; the second returns a folder that is
    // stored GBK-encoded.
    ports.folderChooser.answers = {std::nullopt, "/tmp/图纸"};
    window.Session().SpeedButton5Click();
    EXPECT_EQ(window.Session().EdtSavePath(), before) << "cancelled";
    window.Session().SpeedButton5Click();
    EXPECT_EQ(window.Session().EdtSavePath(), Utf8ToGbk("/tmp/图纸"));
    EXPECT_EQ(ports.folderChooser.prompts,
              (std::vector<std::string>(2, std::string(texts::kChooseSaveFolderPrompt))));
    // Closing the form writes the settings file, where LastSavepath then holds the chosen folder.
    ASSERT_TRUE(window.Session().FormClose());
    SettingsFile saved(SettingsFile::DefaultPath());
    ASSERT_TRUE(saved.Load());
    EXPECT_EQ(saved.Read("LastSavepath"), Utf8ToGbk("/tmp/图纸"));
}

TEST(SaveFolderPanel, DeleteAsksAndRemovesTheFileOrTheLinkOnly) {
    testing::TemporaryFolder folder;
    testing::FakeMessages messages;
    testing::FakeFileOpener opener;
    SaveFolderPanel panel(messages, opener);
    const std::string file = (folder.path() / "图.jpg").string();
    const std::string link = (folder.path() / "link.jpg").string();
    folder.Write("图.jpg", "x");
    folder.Write("target/kept.jpg", "y");
    fs::create_symlink(folder.path() / "target" / "kept.jpg", link);

    // Delete does nothing without a selection, and other keys never ask; No keeps the file and Yes
    // removes it.
    panel.FileViewKeyDown(SaveFolderPanel::kDeleteKey, std::nullopt);
    EXPECT_TRUE(messages.questions.empty()) << "no selection: no question";
    panel.FileViewKeyDown('A', file);
    EXPECT_TRUE(messages.questions.empty()) << "another key";
    messages.answerYes = false;
    panel.FileViewKeyDown(SaveFolderPanel::kDeleteKey, file);
    ASSERT_EQ(messages.questions.size(), 1u);
    EXPECT_EQ(GbkToUtf8(messages.questions[0]), "确实要删除此文件吗？");
    EXPECT_TRUE(fs::exists(file));
    messages.answerYes = true;
    panel.FileViewKeyDown(SaveFolderPanel::kDeleteKey, file);
    EXPECT_FALSE(fs::exists(file));
    // A symbolic link is itself removed while its target stays.
    panel.FileViewKeyDown(SaveFolderPanel::kDeleteKey, link);
    EXPECT_FALSE(fs::is_symlink(link));
    EXPECT_TRUE(fs::exists(folder.path() / "target" / "kept.jpg")) << "never the link's target";
    panel.FileViewKeyDown(SaveFolderPanel::kDeleteKey, file);  // gone already: silent
    EXPECT_TRUE(messages.errors.empty());

    // Double-clicking with no selection opens nothing; on the link, the opener gets the link's own
    // path.
    panel.FileViewDblClick(std::nullopt);
    panel.FileViewDblClick(link);
    EXPECT_EQ(opener.opened, std::vector<std::string>{link});
}

TEST(SaveFolderPanel, ARenameStaysAPlainNameInTheFolder) {
    const struct {
        const char* name;
        bool allowed;
    } cases[] = {
        {"新图.jpg", true},
        {"a b.png", true},
        {"", false},
        {".", false},
        {"..", false},
        {"../x.jpg", false},
        {"sub/x", false},
        {"a\nb", false},
        {"a\tb", false},
        {"\x7f"
         "a",
         false},
        {"\xff\xfe", false},
    };
    // Only a plain name within the folder is allowed. Empty names, . and .., any name with a
    // separator, and names with control characters such as newline or tab are refused.
    for (const auto& c : cases) {
        EXPECT_EQ(SaveFolderPanel::FileViewRenameAllowed(c.name), c.allowed) << c.name;
    }
}

}  // namespace
}  // namespace kestrova
