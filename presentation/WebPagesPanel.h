#pragma once

#include <array>
#include <functional>
#include <string>

#include "platform/Ports.h"
#include "presentation/Ports.h"

namespace kestrova {

// The web-page tabs after "图库模式" and "软件模式", and the counter browser inside the latest
// uploads' panel. The tabs are fixed in the program by their titles; a page without a title is
// never shown. Nothing here waits for a page: the browsers load on their own.
class WebPagesPanel {
  public:
    static constexpr int kPageCount = 6;
    static constexpr int kCounterBrowser = 0;  // the browsers' numbers: 0, then pages 1 to 6
    // The page tabs follow the window's own two tabs in the tab row.
    static constexpr int kFirstPageTabIndex = 2;

    struct TabSheet {
        bool visible = false;
        std::string caption;  // GBK
    };

    // baseUrlInUse: the server table's URL at the ServerIndex of the moment it is called.
    WebPagesPanel(MessagePort& messages, WebBrowsersPort& browsers,
                  std::function<std::string()> baseUrlInUse)
        : messages_(messages), browsers_(browsers), baseUrlInUse_(std::move(baseUrlInUse)) {}
    WebPagesPanel(const WebPagesPanel&) = delete;
    WebPagesPanel& operator=(const WebPagesPanel&) = delete;
    ~WebPagesPanel() = default;

    // The end of start-up: each page with a title, in order, gets its tab shown, its browser
    // sent to the base URL in use then, and its caption. The pages never move afterwards.
    void ShowWebTabs();
    // Start-up: the counter browser is sent to the counter page. Failures are silent.
    void LoadCounterPage();
    // Every 15 minutes: the counter page again, from the base URL in use now, then a refresh.
    // Failures are silent.
    void TimerCounterTimer();
    // A tab became the active one: the tab of page 1 to 5 refreshes its page; when the refresh
    // fails, "当前无法访问该页面，请联系网站站长！" says so.
    void PageControl1Change(int tabIndex);

    // Whether right-button presses, releases and double clicks inside the browser are thrown
    // away before they reach it (so that it shows no menu of its own).
    static bool DiscardsRightButton(int browser);
    // The page's title (GBK), empty for a page that is never shown; pages count from 1.
    static std::string_view Title(int page);
    // The page's address under a base URL ("http://host///"): three slashes before "qv".
    static std::string PageUrl(std::string_view baseUrl, int page);
    static std::string CounterUrl(std::string_view baseUrl);

    const TabSheet& Tab(int page) const { return tabs_.at(static_cast<std::size_t>(page - 1)); }
    unsigned Changes() const { return changes_; }

  private:
    MessagePort& messages_;
    WebBrowsersPort& browsers_;
    std::function<std::string()> baseUrlInUse_;
    std::array<TabSheet, kPageCount> tabs_;
    unsigned changes_ = 0;
};

}  // namespace kestrova
