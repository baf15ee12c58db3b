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

// The queue download's worker, QueueWorker: one thread per job, running the transfer while the
// window stays fully usable; its progress and its end are handed to the GUI thread, where the
// list, the status bar and the progress bar change. Stopping it abandons the transfer at once
// and removes the partial file before the thread ends; the next Start works as usual.
class QueueWorker : public QueueWorkerPort {
  public:
    // Each callback runs inside the event guard.
    QueueWorker(HttpTransport& transport, EventGuard& guard)
        : transport_(transport), guard_(guard) {}
    ~QueueWorker() override;
    QueueWorker(const QueueWorker&) = delete;
    QueueWorker& operator=(const QueueWorker&) = delete;

    // Called after each callback, so that the window shows the new state. The window is made
    // after the worker (its state takes the worker), so this is set once it exists.
    void SetAfterEach(std::function<void()> afterEach) { afterEach_ = std::move(afterEach); }

    bool Running() const override { return running_; }
    void Start(QueuedDownload job, std::function<void(std::size_t, std::size_t)> progress,
               std::function<void(const QueuedDownload&, const DownloadResult&)> finished) override;
    void Release() override;
    void StopNow() override;

  private:
    using AliveFlag = std::shared_ptr<std::atomic<bool>>;
    // Posts work to the GUI thread; it runs only while its job's flag is still up.
    void OnGuiThread(const AliveFlag& alive, std::function<void()> work);

    HttpTransport& transport_;
    EventGuard& guard_;
    std::function<void()> afterEach_;
    std::thread thread_;
    std::stop_source stop_;
    std::atomic<bool> running_{false};
    // The running job's flag, shared with its posted callbacks, so one that arrives after the
    // window has stopped the job does nothing. Each job gets a fresh one: a stop ends that job
    // only, and a later Start reports as usual.
    AliveFlag alive_ = std::make_shared<std::atomic<bool>>(true);
};

}  // namespace kestrova
