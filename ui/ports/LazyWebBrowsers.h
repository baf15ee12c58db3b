#pragma once

#include <array>
#include <memory>
#include <string>

#include "ui/modules/WebEngineModule.h"

namespace kestrova {

// The program's web browsers until and after the engine is there: navigations asked for before
// StartEngine() are kept and handed to the engine when it starts; a refresh of a kept page is
// the load that is to come. GUI thread only.
class LazyWebBrowsers : public WebBrowsersPort {
  public:
    explicit LazyWebBrowsers(OpenerPort& opener) : opener_(opener) {}
    LazyWebBrowsers(const LazyWebBrowsers&) = delete;
    LazyWebBrowsers& operator=(const LazyWebBrowsers&) = delete;
    ~LazyWebBrowsers() = default;

    void SetHosts(const WebBrowserHosts& hosts) { hosts_ = hosts; }
    // The start-up benchmark's switch: with the pages off the engine is never loaded.
    void SetPagesOff(bool off) { pagesOff_ = off; }
    // Loads the engine's module and hands it the kept pages. False when the module cannot be
    // loaded (said once on standard error): the pages then stay empty and a refresh fails.
    bool StartEngine();
    bool EngineStarted() const { return engine_ != nullptr; }

    void Navigate(int browser, std::string_view url) override;
    void Refresh(int browser) override;

  private:
    OpenerPort& opener_;
    WebBrowserHosts hosts_{};
    std::array<std::string, kWebBrowserCount> pending_;
    std::unique_ptr<WebBrowsersPort> engine_;
    bool pagesOff_ = false;
    bool failed_ = false;
};

}  // namespace kestrova
