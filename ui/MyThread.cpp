#include "ui/MyThread.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <chrono>

namespace kestrova {

TMyThread::~TMyThread() {
    StopNow();
}

void TMyThread::OnGuiThread(const AliveFlag& alive, std::function<void()> work) {
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [this, alive, work = std::move(work)] {
            if (!*alive) {
                return;
            }
            if (guard_) {
                guard_->Run(work);
            } else {
                work();
            }
            if (afterEach_) {
                afterEach_();
            }
        },
        Qt::QueuedConnection);
}

void TMyThread::Start(QueuedDownload job, std::function<void(std::size_t, std::size_t)> progress,
                      std::function<void(const QueuedDownload&, const DownloadResult&)> finished) {
    Release();
    stop_ = std::stop_source();
    alive_ = std::make_shared<std::atomic<bool>>(true);
    running_ = true;
    thread_ =
        std::thread([this, job = std::move(job), progress = std::move(progress),
                     finished = std::move(finished), stop = stop_.get_token(), alive = alive_] {
            // The bar need not follow every chunk: a few updates a second keep the queue of GUI
            // events short during a large download.
            auto lastShown = std::chrono::steady_clock::time_point();
            const DownloadProgress report = [&](std::size_t received, std::size_t total) {
                const auto now = std::chrono::steady_clock::now();
                if (now - lastShown < std::chrono::milliseconds(50) && received < total) {
                    return;
                }
                lastShown = now;
                OnGuiThread(alive, [progress, received, total] { progress(received, total); });
            };
            const DownloadResult result = RunQueuedDownload(transport_, job, report, stop);
            running_ = false;
            if (!stop.stop_requested()) {
                OnGuiThread(alive, [finished, job, result] { finished(job, result); });
            }
        });
}

void TMyThread::Release() {
    if (thread_.joinable()) {
        thread_.join();  // its job has ended, or is about to post its end
    }
}

void TMyThread::StopNow() {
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
