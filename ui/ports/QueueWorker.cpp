#include "ui/ports/QueueWorker.h"

#include <QCoreApplication>
#include <chrono>

#include "downloads/ProgressThrottle.h"
#include "ui/QueuedCall.h"

namespace kestrova {

QueueWorker::~QueueWorker() {
    StopNow();
}

void QueueWorker::OnGuiThread(const AliveFlag& alive, std::function<void()> work) {
    QueueCall(QCoreApplication::instance(), [this, alive, work = std::move(work)] {
        if (!*alive) {
            return;
        }
        guard_.Run(work);
        if (afterEach_) {
            afterEach_();
        }
    });
}

void QueueWorker::Start(
    QueuedDownload job, std::function<void(std::size_t, std::size_t)> progress,
    std::function<void(const QueuedDownload&, const DownloadResult&)> finished) {
    Release();
    stop_ = std::stop_source();
    alive_ = std::make_shared<std::atomic<bool>>(true);
    running_ = true;
    thread_ =
        std::thread([this, job = std::move(job), progress = std::move(progress),
                     finished = std::move(finished), stop = stop_.get_token(), alive = alive_] {
            ProgressThrottle throttle;
            const DownloadProgress report = [&](std::size_t received, std::size_t total) {
                if (throttle.ShouldShow(std::chrono::steady_clock::now(), received, total)) {
                    OnGuiThread(alive, [progress, received, total] { progress(received, total); });
                }
            };
            const DownloadResult result = RunQueuedDownload(transport_, job, report, stop);
            running_ = false;
            if (!stop.stop_requested()) {
                OnGuiThread(alive, [finished, job, result] { finished(job, result); });
            }
        });
}

void QueueWorker::Release() {
    if (thread_.joinable()) {
        thread_.join();  // its job has ended, or is about to post its end
    }
}

void QueueWorker::StopNow() {
    *alive_ = false;
    stop_.request_stop();
    // The transfer notices the stop within a fraction of a second and removes its temporary
    // file before the thread ends; joining keeps that file from being left behind.
    if (thread_.joinable()) {
        thread_.join();
    }
    running_ = false;
}

}  // namespace kestrova
