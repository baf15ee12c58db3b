#include "presentation/PageUserActions.h"

#include "presentation/WebPagesPanel.h"

namespace kestrova {

namespace {

// The browsers whose pages the user can act in: the tabs', not the one-pixel counter's.
bool IsUsersPage(int browser) {
    return browser != WebPagesPanel::kCounterBrowser && browser >= 0 &&
           browser < PageUserActions::kBrowserCount;
}

}  // namespace

bool PageUserActions::Fresh(const Activation& activation) const {
    return activation.given && clock_.TickMs() - activation.atMs <= kActivationLifespanMs;
}

void PageUserActions::UserActed(int browser) {
    if (!IsUsersPage(browser)) {
        return;
    }
    const std::int64_t now = clock_.TickMs();
    const auto at = static_cast<std::size_t>(browser);
    downloads_[at] = {.atMs = now, .given = true};
    lastActionMs_[at] = now;
    acted_[at] = true;
}

bool PageUserActions::MayHandOnDownload(int browser) {
    if (!IsUsersPage(browser)) {
        return false;
    }
    Activation& activation = downloads_[static_cast<std::size_t>(browser)];
    if (!Fresh(activation)) {
        return false;
    }
    activation.given = false;
    return true;
}

bool PageUserActions::MayShowBox(int browser, bool shown) {
    if (!IsUsersPage(browser)) {
        return false;
    }
    const auto at = static_cast<std::size_t>(browser);
    Asking& asking = asking_[at];
    if (asking.silenced) {
        return false;
    }
    // Every ask counts, shown or not: a page that asks in a loop is silenced before anyone
    // clicks in it.
    const std::int64_t now = clock_.TickMs();
    std::erase_if(asking.atMs, [&](std::int64_t t) { return now - t >= kAskingTimeMs; });
    asking.atMs.push_back(now);
    if (static_cast<int>(asking.atMs.size()) > kBoxesBeforeSilence) {
        asking.silenced = true;
        asking.atMs.clear();
        return false;
    }
    return shown && acted_[at] && now - lastActionMs_[at] <= kActivationLifespanMs;
}

}  // namespace kestrova
