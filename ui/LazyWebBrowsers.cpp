/*
 * Loads the web engine module only when StartEngine is called, remembering meanwhile the last URL
 * asked of each browser. Navigate and Refresh go straight to the engine once it exists.
 * StartEngine replays the kept URLs and then clears them. A failed load is remembered, so later
 * starts do not retry.
 */
#include "ui/LazyWebBrowsers.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibrary>
#include <cstdio>
#include <stdexcept>

namespace kestrova {

namespace {

// Rejects a browser number outside 0 to kWebBrowserCount - 1 with out_of_range before any slot is
// touched.
std::string& At(std::array<std::string, kWebBrowserCount>& pending, int browser) {
    if (browser < 0 || browser >= kWebBrowserCount) {
        throw std::out_of_range("no web browser " + std::to_string(browser));
    }
    return pending[static_cast<std::size_t>(browser)];
}

}  // namespace

std::array<QString, 2> LazyWebBrowsers::ModuleCandidates() {
    return {QCoreApplication::applicationDirPath() +
                QStringLiteral("/../" KESTROVA_INSTALL_LIBDIR "/kestrova/libkestrova_web.so"),
            QStringLiteral(KESTROVA_WEB_MODULE_BUILD_PATH)};
}

bool LazyWebBrowsers::StartEngine() {
    // Returns at once when the engine exists, the load failed or pages are off; only the first
    // reports true.
    if (engine_ || failed_ || pagesOff_) {
        return engine_ != nullptr;
    }
    MakeWebBrowsersFunction make = nullptr;
    QString tried;
    for (const QString& candidate : ModuleCandidates()) {
        if (!QFileInfo::exists(candidate)) {
            continue;
        }
        // The first existing candidate that exports the factory symbol wins; each one that fails
        // adds its loader error to the message.
        QLibrary module(candidate);
        make = reinterpret_cast<MakeWebBrowsersFunction>(module.resolve(kMakeWebBrowsersSymbol));
        if (make) {
            break;
        }
        tried += QStringLiteral(" ") + module.errorString();
    }
    if (!make) {
        failed_ = true;
        std::fprintf(stderr, "kestrova: the web engine module could not be loaded:%s\n",
                     tried.isEmpty() ? " not installed" : tried.toLocal8Bit().constData());
        return false;
    }
    engine_.reset(make(opener_, hosts_));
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
    // Only the latest URL per browser is kept; an earlier one is overwritten.
    kept = std::string(url);
}

void LazyWebBrowsers::Refresh(int browser) {
    const std::string& kept = At(pending_, browser);
    if (engine_) {
        engine_->Refresh(browser);
        return;
    }
    if (failed_) {
        throw std::runtime_error("the web engine could not be loaded");
    }
    if (kept.empty()) {
        throw std::runtime_error("the browser has no page to refresh");
    }
    // The kept page is loaded fresh when the engine starts.
}

}  // namespace kestrova
