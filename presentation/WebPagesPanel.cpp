#include "presentation/WebPagesPanel.h"

#include <exception>

#include "core/Texts.h"

namespace kestrova {

namespace {

// Pages 5 and 6 have no title: their tabs exist and are never shown.
constexpr std::array<std::string_view, WebPagesPanel::kPageCount> kWebTabTitles = {
    texts::kWebTabHome, texts::kWebTabMacau, texts::kWebTabLive, texts::kWebTabBackup, "", ""};

constexpr std::string_view kCounterPath = "qv/counter.htm";

// The last page whose tab refreshes when it is selected; the page after it does not.
constexpr int kLastRefreshedPage = 5;

bool IsPage(int page) {
    return page >= 1 && page <= WebPagesPanel::kPageCount;
}

}  // namespace

std::string_view WebPagesPanel::Title(int page) {
    return IsPage(page) ? kWebTabTitles[static_cast<std::size_t>(page - 1)] : std::string_view();
}

std::string WebPagesPanel::PageUrl(std::string_view baseUrl, int page) {
    return std::string(baseUrl) + "qv/rd" + std::to_string(page) + ".htm";
}

std::string WebPagesPanel::CounterUrl(std::string_view baseUrl) {
    return std::string(baseUrl) + std::string(kCounterPath);
}

bool WebPagesPanel::DiscardsRightButton(int browser) {
    return browser >= 1 && browser <= kLastRefreshedPage;
}

void WebPagesPanel::ShowWebTabs() {
    for (int page = 1; page <= kPageCount; ++page) {
        const std::string_view title = Title(page);
        if (title.empty()) {
            continue;
        }
        TabSheet& tab = tabs_[static_cast<std::size_t>(page - 1)];
        tab.visible = true;
        ++changes_;
        browsers_.Navigate(page, PageUrl(baseUrlInUse_(), page));
        tab.caption = std::string(title);
    }
}

void WebPagesPanel::LoadCounterPage() {
    try {
        browsers_.Navigate(kCounterBrowser, CounterUrl(baseUrlInUse_()));
    } catch (const std::exception&) {
        // Nothing reads the counter page: a failure to count is nobody's business.
    }
}

void WebPagesPanel::TimerCounterTimer() {
    try {
        browsers_.Navigate(kCounterBrowser, CounterUrl(baseUrlInUse_()));
        browsers_.Refresh(kCounterBrowser);
    } catch (const std::exception&) {
        // As at start-up: silent.
    }
}

void WebPagesPanel::PageControl1Change(int tabIndex) {
    const int page = tabIndex - kFirstPageTabIndex + 1;
    if (page < 1 || page > kLastRefreshedPage) {
        return;
    }
    try {
        browsers_.Refresh(page);
    } catch (const std::exception&) {
        messages_.ShowInformation(texts::kWebPageUnreachableTitle, texts::kWebPageUnreachable);
    }
}

}  // namespace kestrova
