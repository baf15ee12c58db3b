#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "presentation/Ports.h"

namespace kestrova {

// What the pages of the embedded browsers may do on their own behalf, judged as a browser
// judges a user activation: a page may reach outside itself (hand a download to the desktop's
// browser) only just after the user clicked or typed inside that page, once per such action.
// A page that starts downloads by script, answers a load with an attachment, or loops on
// either, therefore hands nothing on. A page may put up a box (alert, confirm, prompt) only
// while its tab is the one shown and just after the user acted in it; a page that keeps asking
// is silenced for the rest of the run. The counter page is never the user's to act in.
//
// The browsers are numbered as WebBrowsersPort numbers them (0 the counter, 1 to 6 the tabs).
// Time comes from the clock given, so that the rule can be tested without waiting.
class PageUserActions {
  public:
    // How long a user's action counts for what the page does next: as browsers keep a
    // transient activation, a few seconds, long enough for a slow server to answer a click.
    static constexpr std::int64_t kActivationLifespanMs = 5000;
    static constexpr int kBrowserCount = 7;
    // A page that asks for more boxes than this within the time below keeps asking: silenced.
    static constexpr int kBoxesBeforeSilence = 3;
    static constexpr std::int64_t kAskingTimeMs = 10000;

    explicit PageUserActions(const ClockPort& clock) : clock_(clock) {}
    PageUserActions(const PageUserActions&) = delete;
    PageUserActions& operator=(const PageUserActions&) = delete;
    ~PageUserActions() = default;

    // The user pressed a mouse button or a key inside the browser's page.
    void UserActed(int browser);

    // A page of the browser starts a download: true when it may go to the desktop's browser,
    // which uses up the user's last action in that page.
    [[nodiscard]] bool MayHandOnDownload(int browser);

    // A page of the browser asks for a box; shown: its tab is the one on the screen. True when
    // the box may be put up; otherwise the page gets the answer of a box closed at once.
    [[nodiscard]] bool MayShowBox(int browser, bool shown);

  private:
    struct Activation {
        std::int64_t atMs = 0;
        bool given = false;  // an action that no download has used yet
    };
    struct Asking {
        std::vector<std::int64_t> atMs;  // the latest asks, oldest first
        bool silenced = false;
    };
    bool Fresh(const Activation& activation) const;

    const ClockPort& clock_;
    std::array<Activation, kBrowserCount> downloads_{};
    std::array<std::int64_t, kBrowserCount> lastActionMs_{};
    std::array<bool, kBrowserCount> acted_{};
    std::array<Asking, kBrowserCount> asking_{};
};

}  // namespace kestrova
