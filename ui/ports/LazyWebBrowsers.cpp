/*
 * Keeps each browser's last asked-for address as a string until the web engine's module is loaded,
 * then hands the kept addresses to the engine the module makes and forwards every later call to
 * it. StartEngine loads at most once: a failed load or the pages-off switch leaves the object
 * without an engine for good, and a refresh of a kept page stays valid until then.
 */
#include "ui/ports/LazyWebBrowsers.h"

#include <QString>
#include <stdexcept>

#include "ui/modules/ProgramModule.h"
#include "ui/ports/SharedOpenGLContext.h"

namespace kestrova {

namespace {

// Checks the browser number on every call, so a number outside 0 to 6 throws std::out_of_range
// even once the engine is there.
std::string& At(std::array<std::string, kWebBrowserCount>& pending, int browser) {
    if (browser < 0 || browser >= kWebBrowserCount) {
        throw std::out_of_range("no web browser " + std::to_string(browser));
    }
    return pending[static_cast<std::size_t>(browser)];
}

}  // namespace

bool LazyWebBrowsers::StartEngine() {
    // A repeated call only reports whether an engine exists; after a failure, or with the pages
    // off, it is false and nothing is tried again.
    if (engine_ || failed_ || pagesOff_) {
        return engine_ != nullptr;
    }
    MakeSharedOpenGLContext();
    const WebModuleTable* module = LoadProgramModule<WebModuleTable>(
        QStringLiteral("libkestrova_web.so"), QStringLiteral(KESTROVA_WEB_MODULE_BUILD_PATH));
    if (!module) {
        failed_ = true;
        return false;
    }
    engine_.reset(module->makeWebBrowsers(opener_, hosts_));
    // Hands the kept addresses over in browser order and empties each, so none is navigated twice.
    for (int browser = 0; browser < kWebBrowserCount; ++browser) {
        std::string& url = pending_[static_cast<std::size_t>(browser)];
        if (!url.empty()) {
            engine_->Navigate(browser, url);
            url.clear();
        }
    }
    return true;
}

void LazyWebBrowsers::Navigate(int browser, std::string_view url) {
    std::string& kept = At(pending_, browser);
    if (engine_) {
        engine_->Navigate(browser, url);
        return;
    }
    // Only the last navigation before the engine starts is kept; an earlier one for the same
    // browser is overwritten.
    kept = std::string(url);
}

void LazyWebBrowsers::Refresh(int browser) {
    const std::string& kept = At(pending_, browser);
    if (engine_) {
        engine_->Refresh(browser);
        return;
    }
    // A failed load throws before the kept page is looked at, so the refresh fails even when a
    // page is kept.
    if (failed_) {
        throw std::runtime_error("the web engine could not be loaded");
    }
    if (kept.empty()) {
        throw std::runtime_error("the browser has no page to refresh");
    }
    // The kept page is loaded fresh when the engine starts.
}

}  // namespace kestrova
