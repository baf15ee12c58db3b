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
    downloads_[static_cast<std::size_t>(browser)] = {.atMs = clock_.TickMs(), .given = true};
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

}  // namespace kestrova
