#include "presentation/DownloadQueuePanel.h"

#include <utility>

#include "core/Marks.h"

namespace kestrova {

DownloadQueuePanel::DownloadQueuePanel(Catalogue& catalogue, TimerPort& timer,
                                       QueueWorkerPort& worker, FileOpenPort& fileOpener,
                                       JobSettings jobSettings)
    : catalogue_(catalogue),
      timer_(timer),
      worker_(worker),
      fileOpener_(fileOpener),
      jobSettings_(std::move(jobSettings)) {}

void DownloadQueuePanel::AddToQueue(std::string_view stem, std::string_view title,
                                    std::size_t cellNumber) {
    ++changes_;
    queue_.Append(DownloadQueue::EntryCaption(stem, title));
    const std::size_t category = catalogue_.CheckCategory(catalogue_.CurrentCategory);
    SetMark(catalogue_.DownloadMarks[category], cellNumber, kMarkTick);
    if (!timer_.Enabled()) {
        timer_.SetEnabled(true);
    }
}

void DownloadQueuePanel::AppendEntry(std::string_view caption) {
    ++changes_;
    queue_.Append(caption);
}

void DownloadQueuePanel::StartQueueTimer() {
    if (!timer_.Enabled()) {
        timer_.SetEnabled(true);
    }
}

void DownloadQueuePanel::TimerDownQueueTimer() {
    ++changes_;
    const DownloadQueue::Tick tick = queue_.TimerDownQueueTimer();
    switch (tick.action) {
        case DownloadQueue::TickAction::None:
            return;
        case DownloadQueue::TickAction::Stop:
            timer_.SetEnabled(false);
            status_ = tick.status;
            worker_.Release();
            return;
        case DownloadQueue::TickAction::Start: {
            status_ = tick.status;
            // The directory and suffix are those of the category shown now, when the
            // download starts; the entry itself names no category.
            QueuedDownload job = PlanQueuedDownload(queue_.Front(), jobSettings_());
            worker_.Release();
            worker_.Start(
                std::move(job),
                [this](std::size_t received, std::size_t total) {
                    ++changes_;
                    progress_ = ScaleProgress(received, total);
                },
                [this](const QueuedDownload& done, const DownloadResult& result) {
                    QueueJobFinished(done, result);
                });
            return;
        }
    }
}

void DownloadQueuePanel::QueueJobFinished(const QueuedDownload& job, const DownloadResult& result) {
    ++changes_;
    FinishQueuedDownload(queue_, job, result, autoOpen_, fileOpener_);
    progress_.position = 0;
    // The next entry starts now rather than a tick later.
    TimerDownQueueTimer();
}

void DownloadQueuePanel::ChkAutoOpenClick(bool checked) {
    ++changes_;
    autoOpen_ = checked;
}

void DownloadQueuePanel::ChkAutoQueueClick(bool checked) {
    ++changes_;
    autoQueue_ = checked;
}

}  // namespace kestrova
