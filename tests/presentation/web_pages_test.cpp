/*
 * Checks the web-pages panel, the link policy and the pages' share of the window's start-up, using
 * fake browsers and message boxes that record every call. The panel tests build one WebPagesPanel
 * over a base URL held in the fixture, so a test can move the server between calls. Each test
 * compares the recorded Navigate and Refresh calls, with browser index and URL, against a whole
 * expected list. The start-up tests run a full window against the catalogue server. They check
 * when each browser is first sent relative to the filling of the lists, and that the URLs follow a
 * failover or a later server change.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/Texts.h"
#include "platform/GbkCodec.h"
#include "presentation/MainWindowState.h"
#include "presentation/WebLinkPolicy.h"
#include "presentation/WebPagesPanel.h"
#include "tests/support/Fakes.h"
#include "tests/support/MainWindowStateSetUp.h"
#include "tests/support/WindowFixture.h"

namespace kestrova {
namespace {

using Call = testing::FakeWebBrowsers::Call;

// The call recorded when browser `browser` is sent to `url`. In these tests browser 0 carries the
// counter page and browsers 1 upward the numbered pages.
Call NavigateCall(int browser, std::string url) {
    return {Call::Navigate, browser, std::move(url)};
}
// A refresh carries no URL, so the third field stays empty for the comparison to match.
Call RefreshCall(int browser) {
    return {Call::Refresh, browser, {}};
}

// The panel alone, over a base URL the test moves.
class WebPagesPanelTest : public ::testing::Test {
  protected:
    testing::FakeMessages messages;
    testing::FakeWebBrowsers browsers;
    std::string base = "http://a.example///";
    // The panel asks this lambda for the base on each use, so assigning `base` mid-test changes
    // the server for later calls only.
    WebPagesPanel panel{messages, browsers, [this] { return base; }};
};

// The base already ends in three slashes and "qv/" follows it directly: rdN.htm for page N,
// counter.htm for page 0, with host and port kept as given.
TEST_F(WebPagesPanelTest, AddressesHaveThreeSlashesBeforeQv) {
    struct Case {
        std::string base;
        int page;  // 0: the counter page
        std::string url;
    };
    const Case cases[] = {
        {"http://a.example///", 1, "http://a.example///qv/rd1.htm"},
        {"http://a.example///", 4, "http://a.example///qv/rd4.htm"},
        {"http://a.example///", 6, "http://a.example///qv/rd6.htm"},
        {"http://127.0.0.1:8080///", 2, "http://127.0.0.1:8080///qv/rd2.htm"},
        {"http://a.example///", 0, "http://a.example///qv/counter.htm"},
        {"http://127.0.0.1:8080///", 0, "http://127.0.0.1:8080///qv/counter.htm"},
    };
    for (const Case& c : cases) {
        // Page 0 in the table stands for the counter page, which has its own builder.
        const std::string url = c.page == 0 ? WebPagesPanel::CounterUrl(c.base)
                                            : WebPagesPanel::PageUrl(c.base, c.page);
        EXPECT_EQ(url, c.url) << c.base << " page " << c.page;
    }
}

// Pages 1 to 4 have titles, so ShowWebTabs shows and navigates only those four, in page order.
// Pages 5 and 6 have empty titles and stay hidden. Titles are GBK and are compared after
// GbkToUtf8.
TEST_F(WebPagesPanelTest, PagesWithTitlesAreShownInOrderAndNeverMove) {
    panel.ShowWebTabs();
    const char* const titles[] = {"图库首页", "澳门图库", "开奖直播", "备份图库", "", ""};
    for (int page = 1; page <= WebPagesPanel::kPageCount; ++page) {
        const std::string title = titles[page - 1];
        EXPECT_EQ(GbkToUtf8(WebPagesPanel::Title(page)), title) << "page " << page;
        EXPECT_EQ(panel.Tab(page).visible, !title.empty()) << "page " << page;
        EXPECT_EQ(GbkToUtf8(panel.Tab(page).caption), title) << "page " << page;
    }
    const std::vector<Call> shown = {
        NavigateCall(1, "http://a.example///qv/rd1.htm"),
        NavigateCall(2, "http://a.example///qv/rd2.htm"),
        NavigateCall(3, "http://a.example///qv/rd3.htm"),
        NavigateCall(4, "http://a.example///qv/rd4.htm"),
    };
    EXPECT_EQ(browsers.calls, shown);

    // The counter timer builds its URL from the new base and then refreshes browser 0. Tab 2 only
    // refreshes browser 1, which stays at its old address. The first four recorded calls, from
    // ShowWebTabs, are skipped.
    base = "http://b.example///";  // a later change of server leaves the pages where they are
    panel.TimerCounterTimer();
    panel.PageControl1Change(2);
    const std::vector<Call> later = {NavigateCall(0, "http://b.example///qv/counter.htm"),
                                     RefreshCall(0), RefreshCall(1)};
    EXPECT_EQ(std::vector<Call>(browsers.calls.begin() + 4, browsers.calls.end()), later);
}

// Tab index minus one gives the browser: tabs 2 to 6 refresh browsers 1 to 5, so tab 4 refreshes
// browser 3. The two mode tabs, tab 7 and indices outside the strip refresh nothing.
TEST_F(WebPagesPanelTest, SelectingATabRefreshesPagesOneToFiveOnly) {
    struct Case {
        int tabIndex;
        std::optional<int> refreshed;
    };
    const Case cases[] = {
        {0, std::nullopt},  // 图库模式
        {1, std::nullopt},  // 软件模式
        {2, 1},
        {3, 2},
        {4, 3},
        {5, 4},
        {6, 5},
        {7, std::nullopt},  // page 6 refreshes nothing
        {8, std::nullopt},
        {-1, std::nullopt},
    };
    for (const Case& c : cases) {
        // Cleared per case, so each expectation holds only that selection's calls.
        browsers.calls.clear();
        panel.PageControl1Change(c.tabIndex);
        std::vector<Call> expected;
        if (c.refreshed) {
            expected.push_back(RefreshCall(*c.refreshed));
        }
        EXPECT_EQ(browsers.calls, expected) << "tab " << c.tabIndex;
    }
    EXPECT_TRUE(messages.titled.empty());
}

// failingRefreshes lists browsers whose Refresh reports failure. Tab 4 refreshes browser 3, which
// fails, so exactly one titled box appears and the error and plain-message lists stay empty.
TEST_F(WebPagesPanelTest, AFailedRefreshOnSelectionSaysThePageCannotBeReached) {
    browsers.failingRefreshes = {3};
    panel.PageControl1Change(3);  // page 2 refreshes fine
    EXPECT_TRUE(messages.titled.empty());
    panel.PageControl1Change(4);  // page 3 does not
    const std::vector<testing::FakeMessages::Titled> box = {
        {std::string(texts::kWebPageUnreachableTitle), std::string(texts::kWebPageUnreachable)}};
    EXPECT_EQ(messages.titled, box);
    // The texts are stored as GBK; converting them pins the exact wording shown.
    EXPECT_EQ(GbkToUtf8(messages.titled[0].title), "错误！");
    EXPECT_EQ(GbkToUtf8(messages.titled[0].text), "当前无法访问该页面，请联系网站站长！");
    EXPECT_TRUE(messages.errors.empty());
    EXPECT_TRUE(messages.messages.empty());
}

// LoadCounterPage and the timer each navigate browser 0, and the timer then refreshes it. That
// refresh fails, yet no box of any kind appears.
TEST_F(WebPagesPanelTest, TheCounterPageFailsSilently) {
    browsers.failingRefreshes = {WebPagesPanel::kCounterBrowser};
    panel.LoadCounterPage();
    panel.TimerCounterTimer();
    const std::vector<Call> calls = {NavigateCall(0, "http://a.example///qv/counter.htm"),
                                     NavigateCall(0, "http://a.example///qv/counter.htm"),
                                     RefreshCall(0)};
    EXPECT_EQ(browsers.calls, calls);
    EXPECT_TRUE(messages.titled.empty());
    EXPECT_TRUE(messages.errors.empty());
    EXPECT_TRUE(messages.messages.empty());
}

// The table's seven entries cover browsers 0 to kPageCount: only 1 to 5 discard the right button.
// Indices outside that range keep it as well.
TEST_F(WebPagesPanelTest, OnlyTheBrowsersOfPagesOneToFiveLoseTheRightButton) {
    const bool discarded[] = {false, true, true, true, true, true, false};  // 0: the counter
    for (int browser = 0; browser <= WebPagesPanel::kPageCount; ++browser) {
        EXPECT_EQ(WebPagesPanel::DiscardsRightButton(browser), discarded[browser])
            << "browser " << browser;
    }
    EXPECT_FALSE(WebPagesPanel::DiscardsRightButton(-1));
    EXPECT_FALSE(WebPagesPanel::DiscardsRightButton(7));
}

// Each scheme is checked with NavigationAction for the main frame (true) and an inner frame
// (false), and with OutsideAction. Only http and https leave the window, handed to the desktop
// browser. about, data and blob load only in inner frames. Every other scheme is refused
// everywhere, including the empty one and upper-case "HTTP", so the match is case-sensitive.
TEST(WebLinkPolicyTest, OnlyWebAddressesAreFollowedOrHandedOn) {
    using A = WebLinkAction;
    struct Case {
        const char* scheme;
        A mainFrame;
        A innerFrame;
        A outside;  // a new window or a download
    };
    const Case cases[] = {
        {"http", A::Follow, A::Follow, A::HandToDesktopBrowser},
        {"https", A::Follow, A::Follow, A::HandToDesktopBrowser},
        {"about", A::Refuse, A::Follow, A::Refuse},
        {"data", A::Refuse, A::Follow, A::Refuse},
        {"blob", A::Refuse, A::Follow, A::Refuse},
        {"file", A::Refuse, A::Refuse, A::Refuse},
        {"ftp", A::Refuse, A::Refuse, A::Refuse},
        {"mailto", A::Refuse, A::Refuse, A::Refuse},
        {"javascript", A::Refuse, A::Refuse, A::Refuse},
        {"tencent", A::Refuse, A::Refuse, A::Refuse},
        {"", A::Refuse, A::Refuse, A::Refuse},
        {"HTTP", A::Refuse, A::Refuse, A::Refuse},  // parsers give schemes in lower case
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NavigationAction(c.scheme, true), c.mainFrame) << c.scheme;
        EXPECT_EQ(NavigationAction(c.scheme, false), c.innerFrame) << c.scheme;
        EXPECT_EQ(OutsideAction(c.scheme), c.outside) << c.scheme;
    }
}

// The whole start-up against the catalogue server.
class WebPagesStartUpTest : public testing::WindowFixture {
  protected:
    WebPagesStartUpTest() {
        Configuration("建筑|jz|.jpg");
        // The page's second line lists cell 0 as recent, which gives the latest-uploads list one
        // row once the lists are filled.
        Document("qv/Page0.dat", "0\tA0|甲|2026-12-01\r\n0\r\n");
        Document("qv/Changer0.dat", "s1\r\n7\r\n2026-12-16 06:50\r\n0\r\n");
    }
    // The base the pages must use: the catalogue server's host followed by three slashes.
    std::string Base() const { return "http://" + catalogue.host() + "///"; }
};

TEST_F(WebPagesStartUpTest, TheCounterLoadsBeforeTheGridAndThePagesLast) {
    // How far the window had come when each browser was first sent somewhere.
    std::vector<std::size_t> latestRowsAtCall;
    // This runs inside each recorded browser call, so the row count is sampled at the moment of
    // that call rather than after start-up.
    ports.webBrowsers.onCall = [&](const Call&) {
        latestRowsAtCall.push_back(state->LatestUploads().TopList().size());
    };
    StartWindow();

    EXPECT_TRUE(ports.messages.errors.empty());
    const std::vector<Call> calls = {
        NavigateCall(0, Base() + "qv/counter.htm"), NavigateCall(1, Base() + "qv/rd1.htm"),
        NavigateCall(2, Base() + "qv/rd2.htm"),     NavigateCall(3, Base() + "qv/rd3.htm"),
        NavigateCall(4, Base() + "qv/rd4.htm"),
    };
    EXPECT_EQ(ports.webBrowsers.calls, calls);
    const std::vector<std::size_t> rows = {0, 1, 1, 1, 1};
    EXPECT_EQ(latestRowsAtCall, rows)
        << "the counter comes before the lists are filled, the pages after them";
    // Page 4 has a title and is shown; page 5 has none.
    EXPECT_TRUE(state->WebPages().Tab(4).visible);
    EXPECT_FALSE(state->WebPages().Tab(5).visible);
}

TEST_F(WebPagesStartUpTest, PagesFollowAFailoverBeforeTheEndOfStartUp) {
    // Nothing listens on port 1: the three libraries of the first network fail over to the
    // second network's server.
    table = std::make_unique<ServerTable>("127.0.0.1:1", catalogue.host());
    // Port 1 refuses connections, so start-up settles on server index 3. All five browser calls
    // carry the second server's base, so none was sent before the failover.
    MainWindowState& window = StartWindow();
    ASSERT_EQ(window.ServerIndex(), 3);
    ASSERT_FALSE(ports.webBrowsers.calls.empty());
    for (const Call& call : ports.webBrowsers.calls) {
        // rfind from position 0 returns 0 only when the URL starts with Base().
        EXPECT_EQ(call.url.rfind(Base(), 0), 0u) << call.url;
    }
    EXPECT_EQ(ports.webBrowsers.calls.size(), 5u);
}

TEST_F(WebPagesStartUpTest, TheCounterTickFollowsTheServerOfTheMomentAndAlwaysRuns) {
    // The fake browsers only record URLs, so the second network's host is never contacted.
    table = std::make_unique<ServerTable>(catalogue.host(), "b.example");
    MainWindowState& window = StartWindow();
    ASSERT_EQ(window.ServerIndex(), 0);
    ports.webBrowsers.calls.clear();
    MainWindowStateSetUp::ServerIndexOf(window) = 3;  // the user chose the other network
    // The tick comes while another handler waits for a transfer: it runs all the same.
    bool ran = false;
    // Guard().Run puts the tick inside a handler already in progress. TimerCounterTick still runs
    // and returns true, and its URL uses server index 3 as set a moment before.
    window.Guard().Run([&] { ran = window.TimerCounterTick(); });
    EXPECT_TRUE(ran);
    const std::vector<Call> calls = {NavigateCall(0, "http://b.example///qv/counter.htm"),
                                     RefreshCall(0)};
    EXPECT_EQ(ports.webBrowsers.calls, calls);
}

TEST_F(WebPagesStartUpTest, ChangingTabsMovesTheFrameAndRefreshesThePage) {
    MainWindowState& window = StartWindow();
    ports.webBrowsers.calls.clear();
    // Besides refreshing browser 3, tab 4 becomes the frame's active tab, with the same
    // tab-to-browser offset as the panel alone.
    window.PageControl1Change(4);
    EXPECT_EQ(window.Frame().ActiveTab(), 4);
    EXPECT_EQ(ports.webBrowsers.calls, std::vector<Call>{RefreshCall(3)});
}

}  // namespace
}  // namespace kestrova
