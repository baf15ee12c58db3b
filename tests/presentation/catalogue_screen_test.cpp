/*
 * Drives the main window through WindowFixture's fake server and ports to check the catalogue
 * screen. It covers reading the configuration and its upgrade question, the widths and captions of
 * the category bar, and the pager and its pages. It also covers switching categories, the refresh
 * lock shared by both buttons, and reloads that fail or meet a stale zone selection. The fixture
 * serves three categories, each with a page document and a change feed. Tests that change a
 * document reset state, so that the next window reads the new document.
 */
#include <gtest/gtest.h>

#include "core/Texts.h"
#include "platform/GbkCodec.h"
#include "tests/support/MainWindowStateSetUp.h"
#include "tests/support/WindowFixture.h"

namespace kestrova {
namespace {

// Builds a category page document of two CRLF lines: the comma-separated cells "i\tPi|t|2026",
// then the recent entries ("0" by default). For example, Page(2) gives
// "0\tP0|t|2026,1\tP1|t|2026\r\n0\r\n".
std::string Page(int cells, const std::string& recent = "0") {
    std::string line;
    for (int i = 0; i < cells; ++i) {
        line += (i ? "," : "") + std::to_string(i) + "\tP" + std::to_string(i) + "|t|2026";
    }
    return line + "\r\n" + recent + "\r\n";
}

class CatalogueScreenTest : public testing::WindowFixture {
  protected:
    CatalogueScreenTest() {
        // The configuration lists the categories as caption|folder|extension, separated by commas.
        // The leading A of the second caption makes it 5 GBK bytes instead of 4, which the
        // bar-width test relies on.
        Configuration("建筑|jz|.jpg,A机械|jx|.jpg,电气|dq|.png");
        for (int c = 0; c < 3; ++c) {
            // Category c gets 5 + c cells, so category 2 holds the 7 cells that
            // SwitchingCategories expects in its grid.
            Document("qv/Page" + std::to_string(c) + ".dat", Page(5 + c));
            Document("qv/Changer" + std::to_string(c) + ".dat",
                     "s\r\n1\r\nt" + std::to_string(c) + "\r\n0\r\n");
        }
    }
    // Counts the fake server's requests for a path, so a test can tell whether a click fetched a
    // page again.
    std::size_t Requests(const std::string& path) {
        std::size_t n = 0;
        for (const RequestRecord& r : server->Requests()) {
            n += r.path == path;
        }
        return n;
    }
};

TEST_F(CatalogueScreenTest, ConfigurationVersionsAndTheUpgradeQuestion) {
    struct Case {
        const char* name;
        std::string version;
        std::string address;
        bool answerYes;
        std::size_t questions;
        std::size_t opened;
        bool ending;
    } cases[] = {
        {"same version", "1.7.2.0", "http://x/setup.exe", true, 0, 0, false},
        {"older version, No", "1.7.1.0", "http://x/setup.exe", false, 1, 0, false},
        {"trailing blank, Yes", "1.7.2.0 ", "https://x/setup.exe", true, 1, 1, true},
        {"not a web address, Yes", "1.8.0.0", "C:\\setup.exe", true, 1, 0, false},
    };
    for (const Case& c : cases) {
        // This document replaces the fixture's configuration. Its first line holds one category;
        // its second holds version|address|the Label3 caption|the Label8 caption. ports are
        // rebuilt and answerYes is set before the window reads the configuration.
        Document("qv/config.xml",
                 "建筑|jz|.jpg\r\n" + c.version + "|" + c.address + "|小提示|公告栏\r\n");
        state.reset();
        ports = testing::FakeWindowPorts();
        ports.messages.answerYes = c.answerYes;
        MainWindowState& window = Window();
        window.ReadConfiguration();
        EXPECT_EQ(ports.messages.questions.size(), c.questions) << c.name;
        EXPECT_EQ(ports.opener.opened.size(), c.opened) << c.name;
        EXPECT_EQ(ports.lifetime.ending, c.ending) << c.name;
        // Whatever the answer, the window takes in the configuration's single category and both
        // captions.
        EXPECT_EQ(window.CatalogueState().CategoryCount(), 1u) << c.name;
        EXPECT_EQ(GbkToUtf8(window.Frame().Label3Caption()), "小提示") << c.name;
        EXPECT_EQ(GbkToUtf8(window.Frame().Label8Caption()), "公告栏") << c.name;
        EXPECT_FALSE(ports.cursor.busy) << c.name << ": the hourglass is always restored";
        // Only the Yes row with a non-web address reaches this branch.
        if (c.questions == 1 && c.opened == 0 && c.answerYes) {
            // The base URL in use, as a person would type it: no run of slashes at its end.
            ASSERT_EQ(ports.messages.messages.size(), 1u) << c.name;
            EXPECT_EQ(ports.messages.messages[0],
                      std::string(texts::kUpgradeElsewhere) +
                          "http://127.0.0.1:" + std::to_string(server->port()) + "/")
                << "the message says where to get the new version";
        }
    }
}

TEST_F(CatalogueScreenTest, CategoryBarWidthsFollowTheCaptionBytes) {
    // Widths are 7.5 pixels per caption byte: 4 bytes give 30 and 12 give 90. Each button starts 5
    // pixels after the previous one ends: 5 + 30 + 5 = 40, then 40 + 45 + 5 = 90, then 90 + 30 + 5
    // = 125.
    MainWindowState& window = StartWindow();
    // The four buttons are the three configured categories plus the zone button.
    ASSERT_EQ(window.CategoryBar().CategoryButtons().size(), 4u);
    const struct {
        int width, left;
    } expected[] = {{30, 5}, {45, 40}, {30, 90}, {90, 125}};  // 4, 5, 4 and 12 bytes
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(window.CategoryBar().CategoryButtons()[i].width, expected[i].width) << i;
        EXPECT_EQ(window.CategoryBar().CategoryButtons()[i].left, expected[i].left) << i;
    }
    EXPECT_EQ(GbkToUtf8(window.CategoryBar().CategoryButtons()[3].caption), "进入自选专区");
    // As a group-0 button, the zone button does not stay down when pressed.
    EXPECT_EQ(window.CategoryBar().CategoryButtons()[3].group, 0);
    // The folder and extension of the third configured category are kept per category.
    EXPECT_EQ(window.CatalogueState().CategoryDir[2], "dq");
    EXPECT_EQ(window.CatalogueState().CategoryExt[2], ".png");
    EXPECT_EQ(GbkToUtf8(window.CategoryBar().SoftCategoryButtons()[3].caption), "自选专区");
    EXPECT_EQ(window.CategoryBar().SoftCategoryButtons()[2].left, 162);
    EXPECT_EQ(window.CategoryBar().SoftCategoryTabs().size(), 3u);
    // Category 0 starts selected: down and red on the category bar, down and bold on the soft bar.
    EXPECT_TRUE(window.CategoryBar().CategoryButtons()[0].down &&
                window.CategoryBar().CategoryButtons()[0].red);
    EXPECT_TRUE(window.CategoryBar().SoftCategoryButtons()[0].down &&
                window.CategoryBar().SoftCategoryButtons()[0].bold);
}

// A page holds 240 cells. So 240 cells give one page button and 241 give two, each besides "全部".
// The page buttons sit 48 pixels apart, at 58 and 106.
TEST_F(CatalogueScreenTest, PagerCountsAndPages) {
    struct Case {
        int cells;
        std::size_t buttons;
    } cases[] = {{0, 1}, {240, 2}, {241, 3}};
    for (const Case& c : cases) {
        // No cells at all: the page could not be fetched, so the list is left empty.
        server->ClearFaults();
        if (c.cells == 0) {
            server->SetFault("qv/Page0.dat", Fault().Answer(404));
        } else {
            Document("qv/Page0.dat", Page(c.cells));
        }
        // The window is dropped so that StartWindow builds one that reads this row's page.
        state.reset();
        MainWindowState& window = StartWindow();
        ASSERT_EQ(window.CategoryBar().PagerStrip().size(), c.buttons) << c.cells;
        EXPECT_TRUE(window.CategoryBar().PagerStrip()[0].down);
        EXPECT_EQ(GbkToUtf8(window.CategoryBar().PagerStrip()[0].caption), "全部");
        if (c.buttons > 1) {
            EXPECT_EQ(GbkToUtf8(window.CategoryBar().PagerStrip()[1].caption), "第1页");
            EXPECT_EQ(window.CategoryBar().PagerStrip()[1].left, 58);
        }
        if (c.cells == 0) {
            // With no page fetched, the grid still holds one row, with its cells empty.
            EXPECT_EQ(window.PictureGrid().SGMain().RowCount(), 1);
            EXPECT_EQ(window.PictureGrid().SGMain().Cell(0, 0), "")
                << "one empty row of four cells";
        }
        if (c.cells == 241) {
            EXPECT_EQ(window.CategoryBar().PagerStrip()[2].left, 106);
            // Page 2 holds only the 241st cell, number 240.
            window.CategoryBar().BtnPageClick(2);
            EXPECT_EQ(window.PictureGrid().ShownPage(), 2);
            EXPECT_TRUE(window.CategoryBar().PagerStrip()[2].down);
            EXPECT_FALSE(window.CategoryBar().PagerStrip()[0].down);
            EXPECT_EQ(window.PictureGrid().SGMain().RowCount(), 1);
            EXPECT_EQ(window.PictureGrid().SGMain().Cell(0, 0), "240\tP240|t|2026");
            window.CategoryBar().BtnPageClick(0);
            // "全部" shows all 241 cells again, four to a row: 60 full rows and one with a single
            // cell, 61 in all.
            EXPECT_EQ(window.PictureGrid().SGMain().RowCount(), 61);
        }
    }
}

TEST_F(CatalogueScreenTest, SwitchingCategories) {
    MainWindowState& window = StartWindow();
    // The count of page loads after start-up is the baseline for telling whether a later click
    // fetched the page again.
    const std::size_t pageLoads = Requests("qv/Page0.dat");

    window.BtnCateClick(0);  // the current category: nothing happens
    EXPECT_EQ(Requests("qv/Page0.dat"), pageLoads);

    window.PictureGrid().ShowsPage(
        99);  // after a search the same button leads back to the full view
    window.BtnCateClick(0);
    // After a search, the current category's button fetches Page0 once more and shows the whole
    // category as page 0.
    EXPECT_EQ(Requests("qv/Page0.dat"), pageLoads + 1);
    EXPECT_EQ(window.PictureGrid().ShownPage(), 0);

    window.BtnCateClick(2);
    EXPECT_EQ(window.CatalogueState().CurrentCategory, 2);
    // Category 2 holds 5 + 2 = 7 cells, all now in the grid.
    EXPECT_EQ(window.PictureGrid().SGMain().TextCount(), 7u);
    // The status panel shows the time line of category 2's feed.
    EXPECT_EQ(GbkToUtf8(window.Frame().StatusPanel(0)), "最后更新: t2");
    EXPECT_TRUE(window.CategoryBar().CategoryButtons()[2].red &&
                window.CategoryBar().CategoryButtons()[2].bold);
    EXPECT_FALSE(window.CategoryBar().CategoryButtons()[0].red ||
                 window.CategoryBar().CategoryButtons()[0].down);
    EXPECT_EQ(window.CategoryBar().SoftCategoryTabIndex(), 2);
    // Seven cells fit on one page, so the pager is "全部" plus one page button.
    EXPECT_EQ(window.CategoryBar().PagerStrip().size(), 2u);
    // Every busy popup shown during the switch was hidden again.
    EXPECT_EQ(ports.busyPopup.shows, ports.busyPopup.hides);
    EXPECT_FALSE(ports.busyPopup.visible);

    window.PictureGrid().ShowsPage(1);
    window.BtnCateClick(3);  // the zone button leaves category, page and looks alone
    EXPECT_EQ(window.CatalogueState().CurrentCategory, 2);
    EXPECT_EQ(window.PictureGrid().ShownPage(), 1);
    EXPECT_TRUE(window.CategoryBar().CategoryButtons()[2].red);
    EXPECT_FALSE(window.CategoryBar().CategoryButtons()[3].down);
}

TEST_F(CatalogueScreenTest, BothRefreshButtonsShareOneFifteenSecondLock) {
    MainWindowState& window = StartWindow();
    // The first click reloads without any message and starts the lock timer.
    window.BtnRefreshClick();
    EXPECT_TRUE(ports.timerRefreshLimit.enabled);
    EXPECT_TRUE(ports.messages.messages.empty());
    window.BtnRefreshClick();  // the other button shares the lock
    ASSERT_EQ(ports.messages.messages.size(), 1u);
    // The second click during the lock reloads nothing and only shows kRefreshLocked.
    EXPECT_EQ(ports.messages.messages[0], texts::kRefreshLocked);
    // The timer's event ends the lock by disabling the timer, so the next click passes without a
    // message.
    window.TimerRefreshLimitTimer();
    EXPECT_FALSE(ports.timerRefreshLimit.enabled);
    window.BtnRefreshClick();
    EXPECT_EQ(ports.messages.messages.size(), 1u);
    // The lock lasts 15000 ms.
    EXPECT_EQ(ports.timerRefreshLimit.interval, 15000);
}

TEST_F(CatalogueScreenTest, TheRefreshLockTickRunsWhileAnyOtherHandlerWaits) {
    MainWindowState& window = StartWindow();
    window.BtnRefreshClick();
    ASSERT_TRUE(ports.timerRefreshLimit.enabled);
    // Due while the poll waits for its feed: the lock still ends on time.
    window.Guard().Run([&] {
        window.Guard().TransferStarted();
        EXPECT_TRUE(window.TimerRefreshLimitTick());
        window.Guard().TransferEnded();
    });
    EXPECT_FALSE(ports.timerRefreshLimit.enabled);
    // Due while another tick's message box stands open.
    window.BtnRefreshClick();
    ASSERT_TRUE(ports.timerRefreshLimit.enabled);
    // Dropping the feed once makes Timer1's poll fail one attempt and show its per-attempt box.
    // whileShown runs the lock tick while that box is open.
    server->SetFault("qv/Changer0.dat", Fault().Drop().Times(1));
    ports.messages.whileShown = [&](std::string_view) {
        EXPECT_TRUE(window.TimerRefreshLimitTick());
    };
    window.Timer1Tick();
    EXPECT_EQ(ports.messages.messages.size(), 1u) << "the poll's per-attempt box was shown";
    EXPECT_FALSE(ports.timerRefreshLimit.enabled);
}

TEST_F(CatalogueScreenTest, AReloadWhosePageFailsKeepsTheGridAndRemovesThePopup) {
    MainWindowState& window = StartWindow();
    // A copy of a cell shown before the reload, to compare with the grid after the failure.
    const std::string shown(window.PictureGrid().SGMain().Cell(1, 0));
    server->SetFault("qv/Page0.dat", Fault().Answer(500));
    // Run returns false because the handler does not reach its end once the page fetch answers
    // 500.
    EXPECT_FALSE(window.Guard().Run([&] { window.ReloadCategory(); }));
    ASSERT_EQ(ports.messages.errors.size(), 1u) << "the first recent entry names no cell now";
    EXPECT_EQ(window.PictureGrid().SGMain().Cell(1, 0), shown);
    // After the failed reload, the latest-uploads list holds nothing.
    EXPECT_EQ(window.LatestUploads().TopList().size(), 0u);
    EXPECT_FALSE(ports.busyPopup.visible);
}

TEST_F(CatalogueScreenTest, AReloadInZoneModeWithAStaleSelectionSaysSo) {
    MainWindowState& window = StartWindow();
    window.Zone().EnterZoneMode();
    // CatalogueOf gives write access to plant a selection in which "gone" matches no cell's name.
    MainWindowStateSetUp::CatalogueOf(window).ZoneList[0] = TextList::from({"P1", "gone"});
    window.ReloadCategory();
    ASSERT_EQ(ports.messages.messages.size(), 1u);
    EXPECT_EQ(ports.messages.messages[0], texts::kZoneResetNeeded);
    EXPECT_EQ(window.PictureGrid().SGMain().TextCount(), 5u) << "the grid keeps what it showed";
    EXPECT_FALSE(ports.busyPopup.visible);

    // In the second selection the blank entry is passed over, so P3 and P1 fill the first two
    // places of the grid.
    MainWindowStateSetUp::CatalogueOf(window).ZoneList[0] = TextList::from({"P3", " ", "P1"});
    window.ReloadCategory();
    EXPECT_EQ(window.PictureGrid().SGMain().TextCount(), 2u);
    EXPECT_EQ(window.PictureGrid().SGMain().Cell(1, 0), "1\tP1|t|2026");
}

}  // namespace
}  // namespace kestrova
