#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "downloads/QueueJob.h"
#include "platform/Ports.h"
#include "platform/TextList.h"

namespace kestrova {

// A timer of the main window. The Qt side wraps a QTimer; tests use a fake they tick by hand.
class TimerPort {
  public:
    virtual ~TimerPort() = default;
    virtual void SetEnabled(bool enabled) = 0;
    virtual bool Enabled() const = 0;
    virtual int IntervalMs() const = 0;
};

// The system's millisecond tick counter: steady, for measuring how long something took.
class ClockPort {
  public:
    virtual ~ClockPort() = default;
    virtual std::int64_t TickMs() const = 0;
};

// The new-arrival sound, played asynchronously; silent when it cannot be played.
class SoundPort {
  public:
    virtual ~SoundPort() = default;
    virtual void Play() = 0;
};

// The queue download's worker: runs one job's transfer on a thread of its own and hands its
// progress and its end back to the GUI thread. Closing the window stops it at once; the
// abandoned transfer leaves no partial file behind.
class QueueWorkerPort {
  public:
    virtual ~QueueWorkerPort() = default;
    virtual bool Running() const = 0;
    // Starts the job; both callbacks are called on the GUI thread.
    virtual void Start(
        QueuedDownload job, std::function<void(std::size_t received, std::size_t total)> progress,
        std::function<void(const QueuedDownload&, const DownloadResult&)> finished) = 0;
    // Releases a worker whose job has ended.
    virtual void Release() = 0;
    // Abandons the running job at once; none of its callbacks is called afterwards. The worker
    // stays usable: a later Start runs its job as usual.
    virtual void StopNow() = 0;
};

}  // namespace kestrova

namespace kestrova {

// The busy popup "载入中...": shown and painted at once before a reload's fetches, removed
// after it, whatever happened in between.
class BusyPopupPort {
  public:
    virtual ~BusyPopupPort() = default;
    virtual void ShowBusy() = 0;
    virtual void HideBusy() = 0;
};

// The hourglass cursor over the whole application.
class CursorPort {
  public:
    virtual ~CursorPort() = default;
    virtual void SetBusy(bool busy) = 0;
};

// The desktop's opener for web addresses.
class OpenerPort {
  public:
    virtual ~OpenerPort() = default;
    virtual void OpenWebAddress(std::string_view address) = 0;
};

}  // namespace kestrova

namespace kestrova {

// What the download dialog is set up with (all texts GBK).
struct DownloadDialogRequest {
    std::string urlBase;     // base URL + category directory + "/"
    std::string nameText;    // FileStem|Title|UploadTime|suffix
    std::string saveFolder;  // the save folder box's text
    std::string timeText;    // the picture's upload time
    bool chineseName = false;
    std::size_t pictureByteLimit = kPictureByteLimit;  // the largest picture taken
};

// The modal download dialog: returns when the user has closed it, whatever the outcome.
class DownloadDialogPort {
  public:
    virtual ~DownloadDialogPort() = default;
    virtual void ShowDownloadDialog(const DownloadDialogRequest& request) = 0;
};

// The zone's login dialog "登陆专区", shown modally: the user who registered or logged in
// (GBK), or nothing when it was cancelled. A login loads the user's stored selection into the
// zone lists (one per category).
class ZoneLoginPort {
  public:
    virtual ~ZoneLoginPort() = default;
    virtual std::optional<std::string> ShowZoneLogin(std::vector<TextList>& zoneLists) = 0;
};

// The desktop's folder chooser, modal, with a prompt above the folders: local folders only,
// none preselected. The chosen folder's native path, or nothing when it was cancelled.
class FolderChooserPort {
  public:
    virtual ~FolderChooserPort() = default;
    virtual std::optional<std::string> ChooseFolder(std::string_view prompt) = 0;
};

}  // namespace kestrova

namespace kestrova {

// The window's embedded web browsers, by number: the web-page tabs' browsers 1 to 6 and the
// counter browser 0. Pages load asynchronously: no call waits for a page.
class WebBrowsersPort {
  public:
    virtual ~WebBrowsersPort() = default;
    // Loads the address (ASCII, as the base URLs are) in the browser.
    virtual void Navigate(int browser, std::string_view url) = 0;
    // Reloads the browser's current page; throws std::exception when the browser cannot.
    virtual void Refresh(int browser) = 0;
};

}  // namespace kestrova
