/*
 * Drives the download queue one entry at a time. Additions append captions to the DownloadQueue.
 * Each tick of the queue timer asks the queue whether to stop, wait or start its front entry, and
 * a started job goes to the worker with callbacks for progress and completion. Completion sets the
 * status, gives a failed entry's cell its earlier mark back and ticks again at once. Every handler
 * bumps changes_ so a view can tell when to re-read the panel.
 */
#include "presentation/DownloadQueuePanel.h"

#include <utility>

#include "core/Marks.h"
#include "core/Texts.h"

namespace kestrova {

DownloadQueuePanel::DownloadQueuePanel(Catalogue& catalogue, TimerPort& timer,
                                       QueueWorkerPort& worker, FileOpenPort& fileOpener,
                                       JobSettings jobSettings, MarkRestored markRestored)
    : catalogue_(catalogue),
      timer_(timer),
      worker_(worker),
      fileOpener_(fileOpener),
      jobSettings_(std::move(jobSettings)),
      markRestored_(std::move(markRestored)) {}

void DownloadQueuePanel::AddToQueue(std::string_view stem, std::string_view title,
                                    std::size_t cellNumber) {
    ++changes_;
    queue_.Append(DownloadQueue::EntryCaption(stem, title));
    const std::size_t category = catalogue_.CheckCategory(catalogue_.CurrentCategory);
    // The cell's mark is read before it is ticked, so a failed download can restore exactly what
    // was there.
    LastEntryMarked(category, cellNumber, MarkAt(catalogue_.DownloadMarks[category], cellNumber));
    SetMark(catalogue_.DownloadMarks[category], cellNumber, kMarkTick);
    if (!timer_.Enabled()) {
        timer_.SetEnabled(true);
    }
}

void DownloadQueuePanel::AppendEntry(std::string_view caption) {
    ++changes_;
    queue_.Append(caption);
}

void DownloadQueuePanel::LastEntryMarked(std::size_t category, std::size_t cell,
                                         std::string_view before) {
    queue_.RememberLastEntryMark({category, cell, std::string(before)});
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
            // When stopping, a remembered failure replaces the queue's own status. When starting,
            // the failure is appended after four spaces.
            status_ = lastFailure_.empty() ? tick.status : lastFailure_;
            worker_.Release();
            return;
        case DownloadQueue::TickAction::Start: {
            status_ = lastFailure_.empty() ? tick.status : tick.status + "    " + lastFailure_;
            // The directory and suffix are those of the category shown now, when the
            // download starts; the entry itself names no category.
            QueuedDownload job = PlanQueuedDownload(queue_.Front(), jobSettings_());
            worker_.Release();
            // Both callbacks capture this, so the panel must outlive any job it has started.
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
    const std::optional<QueuedMark> mark =
        FinishQueuedDownload(queue_, job, result, autoOpen_, fileOpener_);
    // The progress bar returns to empty whatever the outcome.
    progress_.position = 0;
    if (result.saved()) {
        lastFailure_.clear();
    } else {
        lastFailure_ = std::string(texts::kDownloadFailedPrefix) + job.caption;
        // The mark is restored only when no other waiting entry holds the cell and the category
        // index is still within the catalogue's count.
        if (mark && !queue_.HoldsMarkOf(*mark) && mark->category < catalogue_.CategoryCount()) {
            SetMark(catalogue_.DownloadMarks[mark->category], mark->cell, mark->before);
            if (markRestored_) {
                markRestored_(*mark);
            }
        }
    }
    // The next entry starts now rather than a tick later.
    TimerDownQueueTimer();
}

void DownloadQueuePanel::ChkAutoOpenClick(bool checked) {
    ++changes_;
    // Read when a job finishes, so the choice applies to downloads that end after the click.
    autoOpen_ = checked;
}

void DownloadQueuePanel::ChkAutoQueueClick(bool checked) {
    ++changes_;
    // Read by the change poll through AutoQueue() when new arrivals are merged.
    autoQueue_ = checked;
}

}  // namespace kestrova
