#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <stop_token>
#include <thread>

#include "net/HttpTransport.h"
#include "presentation/EventGuard.h"
#include "presentation/Ports.h"

namespace kestrova {

// The queue download's worker, TMyThread: one thread per job, running the transfer while the
// window stays fully usable; its progress and its end are handed to the GUI thread, where the
// list, the status bar and the progress bar change. Stopping it abandons the transfer at once
// and removes the partial file before the thread ends.
class TMyThread : public QueueWorkerPort {
  public:
    explicit TMyThread(HttpTransport& transport) : transport_(transport) {}
    ~TMyThread() override;

    // Each callback runs inside the event guard; afterEach lets the window show the new state.
    void SetGuard(EventGuard* guard, std::function<void()> afterEach) {
        guard_ = guard;
        afterEach_ = std::move(afterEach);
    }

    bool Running() const override { return running_; }
    void Start(QueuedDownload job, std::function<void(std::size_t, std::size_t)> progress,
               std::function<void(const QueuedDownload&, const DownloadResult&)> finished) override;
    void Release() override;
    void StopNow() override;

  private:
    void OnGuiThread(std::function<void()> work);

    HttpTransport& transport_;
    EventGuard* guard_ = nullptr;
    std::function<void()> afterEach_;
    std::thread thread_;
    std::stop_source stop_;
    std::atomic<bool> running_{false};
    // Shared with posted callbacks, so one that arrives after the window has stopped the
    // worker does nothing.
    std::shared_ptr<std::atomic<bool>> alive_ = std::make_shared<std::atomic<bool>>(true);
};

}  // namespace kestrova
