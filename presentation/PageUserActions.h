#pragma once

#include <array>
#include <cstdint>

#include "presentation/Ports.h"

namespace kestrova {

// What the pages of the embedded browsers may do on their own behalf, judged as a browser
// judges a user activation: a page may reach outside itself (hand a download to the desktop's
// browser) only just after the user clicked or typed inside that page, once per such action.
// A page that starts downloads by script, answers a load with an attachment, or loops on
// either, therefore hands nothing on. The counter page is never the user's to act in.
//
// The browsers are numbered as WebBrowsersPort numbers them (0 the counter, 1 to 6 the tabs).
// Time comes from the clock given, so that the rule can be tested without waiting.
class PageUserActions {
  public:
    // How long a user's action counts for what the page does next: as browsers keep a
    // transient activation, a few seconds, long enough for a slow server to answer a click.
    static constexpr std::int64_t kActivationLifespanMs = 5000;
    static constexpr int kBrowserCount = 7;

    explicit PageUserActions(const ClockPort& clock) : clock_(clock) {}
    PageUserActions(const PageUserActions&) = delete;
    PageUserActions& operator=(const PageUserActions&) = delete;

    // The user pressed a mouse button or a key inside the browser's page.
    void UserActed(int browser);

    // A page of the browser starts a download: true when it may go to the desktop's browser,
    // which uses up the user's last action in that page.
    [[nodiscard]] bool MayHandOnDownload(int browser);

  private:
    struct Activation {
        std::int64_t atMs = 0;
        bool given = false;  // an action that no download has used yet
    };
    bool Fresh(const Activation& activation) const;

    const ClockPort& clock_;
    std::array<Activation, kBrowserCount> downloads_{};
};

}  // namespace kestrova
