#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "presentation/ArrivalNotices.h"
#include "presentation/CloseRequest.h"
#include "presentation/EventGuard.h"
#include "presentation/Ports.h"
#include "tests/support/DownloadFakes.h"
#include "tests/support/PlatformFakes.h"
#include "tests/support/TemporaryFolder.h"
#include "zone/ZoneSelection.h"
#include "zone/ZoneStore.h"

namespace kestrova::testing {

class FakeTimer : public TimerPort {
  public:
    explicit FakeTimer(int intervalMs, bool enabled = false)
        : interval(intervalMs), enabled(enabled) {}
    void SetEnabled(bool on) override { enabled = on; }
    bool Enabled() const override { return enabled; }
    int IntervalMs() const override { return interval; }
    int interval;
    bool enabled;
};

// A tick counter that answers from a script: each reading gives the next tick, and the last one
// again once the script is used up (0 without a script).
class FakeClock : public ClockPort {
  public:
    std::int64_t TickMs() const override {
        if (ticks.empty()) {
            return 0;
        }
        const std::size_t at = readings < ticks.size() ? readings : ticks.size() - 1;
        ++readings;
        return ticks[at];
    }
    std::vector<std::int64_t> ticks;
    mutable std::size_t readings = 0;
};

class FakeSound : public SoundPort {
  public:
    void Play() override { ++plays; }
    int plays = 0;
};

// Runs each queue job at once on the calling thread, through a real transport when one is
// given (else the job fails as if nothing answered), and records what it did.
class FakeQueueWorker : public QueueWorkerPort {
  public:
    bool Running() const override { return running; }
    void Start(
        QueuedDownload job, std::function<void(std::size_t, std::size_t)> progress,
        std::function<void(const QueuedDownload&, const DownloadResult&)> finished) override {
        started.push_back(job.url);
        running = true;
        const DownloadResult result =
            transport ? RunQueuedDownload(*transport, job, progress) : DownloadResult{};
        running = false;
        finished(job, result);
    }
    void Release() override { ++releases; }
    void StopNow() override {
        running = false;
        ++stops;
    }
    HttpTransport* transport = nullptr;
    bool running = false;
    int stops = 0;
    int releases = 0;
    std::vector<std::string> started;
};

}  // namespace kestrova::testing

namespace kestrova::testing {

class FakeBusyPopup : public BusyPopupPort {
  public:
    void ShowBusy() override {
        ++shows;
        visible = true;
    }
    void HideBusy() override {
        ++hides;
        visible = false;
    }
    int shows = 0;
    int hides = 0;
    bool visible = false;
};

class FakeCursor : public CursorPort {
  public:
    void SetBusy(bool on) override {
        busy = on;
        ++changes;
    }
    bool busy = false;
    int changes = 0;
};

class FakeOpener : public OpenerPort {
  public:
    void OpenWebAddress(std::string_view address) override { opened.emplace_back(address); }
    std::vector<std::string> opened;
};

}  // namespace kestrova::testing

namespace kestrova::testing {

// Records each download dialog the logic opens; runs a script while it is "open".
class FakeDownloadDialog : public DownloadDialogPort {
  public:
    void ShowDownloadDialog(const DownloadDialogRequest& request) override {
        shown.push_back(request);
        if (whileOpen) {
            whileOpen();
        }
    }
    std::vector<DownloadDialogRequest> shown;
    std::function<void()> whileOpen;
};

}  // namespace kestrova::testing

namespace kestrova::testing {

// The zone's login dialog: ends with the scripted user (nothing: cancelled) and, on a login,
// loads the scripted stored selection as the dialog does.
class FakeZoneLogin : public ZoneLoginPort {
  public:
    std::optional<std::string> ShowZoneLogin(std::vector<TextList>& zoneLists) override {
        ++shown;
        if (user && !storedSelection.empty()) {
            LoadZoneSelection(zoneLists, storedSelection);
        }
        return user;
    }
    std::optional<std::string> user;
    std::string storedSelection;
    int shown = 0;
};

// The folder chooser: answers each showing with the next scripted folder (nothing: cancelled)
// and records the prompts.
class FakeFolderChooser : public FolderChooserPort {
  public:
    std::optional<std::string> ChooseFolder(std::string_view prompt) override {
        prompts.emplace_back(prompt);
        if (answers.empty()) {
            return std::nullopt;
        }
        std::optional<std::string> answer = answers.front();
        answers.erase(answers.begin());
        return answer;
    }
    std::vector<std::optional<std::string>> answers;
    std::vector<std::string> prompts;
};

// The desktop's notices: the window is active as the test says; notices are recorded.
class FakeDesktopNotices : public DesktopNoticePort {
  public:
    bool MainWindowActive() const override { return active; }
    void Notify(std::string_view title, std::string_view body) override {
        shown.push_back({std::string(title), std::string(body)});
    }
    bool active = true;
    std::vector<std::pair<std::string, std::string>> shown;
};

// Records what the logic asks of the web browsers, in order; a refresh of a browser named in
// failingRefreshes throws as a browser that cannot refresh does.
class FakeWebBrowsers : public WebBrowsersPort {
  public:
    struct Call {
        enum Kind { Navigate, Refresh } kind;
        int browser;
        std::string url;  // empty for a refresh
        bool operator==(const Call&) const = default;
    };
    void Navigate(int browser, std::string_view url) override {
        calls.push_back({Call::Navigate, browser, std::string(url)});
        if (onCall) {
            onCall(calls.back());
        }
    }
    void Refresh(int browser) override {
        calls.push_back({Call::Refresh, browser, {}});
        if (onCall) {
            onCall(calls.back());
        }
        for (const int failing : failingRefreshes) {
            if (failing == browser) {
                throw std::runtime_error("no page to refresh");
            }
        }
    }
    std::vector<Call> calls;
    std::vector<int> failingRefreshes;
    std::function<void(const Call&)> onCall;  // what the test looks at as each call comes
};

// An event guard over fake boxes and a fake lifetime, for a port or a dialog tested alone.
struct GuardOverFakes {
    FakeMessages messages;
    FakeLifetime lifetime;
    CloseRequest closeRequest;
    EventGuard guard{messages, lifetime, closeRequest};
};

// The fakes of the main window's ports, without the guard over them.
struct FakePortSet {
    FakeMessages messages;
    FakeLifetime lifetime;
    FakeSound sound;
    FakeQueueWorker worker;
    FakeTimer timer1{5000}, timerDownQueue{100}, timerRefreshLimit{15000},
        timerCounter{900000, true};
    FakeBusyPopup busyPopup;
    FakeCursor cursor;
    FakeOpener opener;
    FakeDownloadDialog downloadDialog;
    FakeFileOpener fileOpener;
    FakeClock clock;
    // Where the zone file is kept; shared, so that a test may start over with fresh fakes.
    std::shared_ptr<TemporaryFolder> documents = std::make_shared<TemporaryFolder>("kestrova-zone");
    ZoneStore zoneStore{(documents->path() / "MySelect.ini").string()};
    FakeZoneLogin zoneLogin;
    FakeFolderChooser folderChooser;
    FakeDesktopNotices desktopNotices;
    FakeWebBrowsers webBrowsers;
};

// Every port of the main window, faked, for tests that build a MainWindowState, with the event
// guard over the fake boxes and lifetime, as the program makes it before its ports. Fresh fakes
// assigned over these (ports = FakeWindowPorts()) bring a fresh guard over them: no close
// request taken, no handler running.
struct FakeWindowPorts : FakePortSet {
    FakeWindowPorts() { guard.emplace(messages, lifetime, *closeRequest); }
    FakeWindowPorts(const FakeWindowPorts&) = delete;
    FakeWindowPorts& operator=(FakeWindowPorts&& fresh) {
        guard.reset();
        FakePortSet::operator=(std::move(fresh));
        closeRequest.emplace();
        guard.emplace(messages, lifetime, *closeRequest);
        return *this;
    }

    // Both in place from construction on; optional only so that an assignment can make them
    // again (neither can be copied or moved).
    std::optional<CloseRequest> closeRequest{std::in_place};
    std::optional<EventGuard> guard;
};

}  // namespace kestrova::testing
