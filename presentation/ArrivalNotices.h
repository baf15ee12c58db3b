#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kestrova {

// The desktop's notifications: whether the main window is the active window, and a notice
// shown without taking the focus (texts GBK). Without a notification service nothing shows.
class DesktopNoticePort {
  public:
    virtual ~DesktopNoticePort() = default;
    virtual bool MainWindowActive() const = 0;
    virtual void Notify(std::string_view title, std::string_view body) = 0;
};

// Arrivals a person notices without watching the window: the arrivals one poll announces are
// gathered and shown as one desktop notice, "图库最新上传" over the picture's caption, or over
// "N 张新图纸" and the first few captions, only while the main window is not the active window
// and the notices are on ("DesktopNotify" in the settings file; on unless it reads "0").
class ArrivalNotices {
  public:
    explicit ArrivalNotices(DesktopNoticePort& port) : port_(port) {}

    static constexpr std::size_t kCaptionsShown = 3;

    void SetEnabled(bool enabled) { enabled_ = enabled; }
    bool Enabled() const { return enabled_; }
    void Announced(std::string_view caption) { captions_.emplace_back(caption); }
    // The poll's merge has ended: one notice for what it announced, then a fresh start.
    void PollEnded();

  private:
    DesktopNoticePort& port_;
    bool enabled_ = true;
    std::vector<std::string> captions_;
};

}  // namespace kestrova
