// The download queue: adding pictures, the 100 ms tick, and the end of each job.
#include "core/Marks.h"
#include "downloads/QueueJob.h"
#include "presentation/MainWindowState.h"

namespace kestrova {

void MainWindowState::AddToQueue(std::string_view stem, std::string_view title,
                                 std::size_t cellNumber) {
    ListQueue.Append(DownloadQueue::EntryCaption(stem, title));
    const std::size_t category = catalogue.CheckCategory(catalogue.CurrentCategory);
    SetMark(catalogue.DownloadMarks[category], cellNumber, kMarkTick);
    if (!ports_.TimerDownQueue.Enabled()) {
        ports_.TimerDownQueue.SetEnabled(true);
    }
}

void MainWindowState::TimerDownQueueTimer() {
    const DownloadQueue::Tick tick = ListQueue.TimerDownQueueTimer();
    switch (tick.action) {
        case DownloadQueue::TickAction::None:
            return;
        case DownloadQueue::TickAction::Stop:
            ports_.TimerDownQueue.SetEnabled(false);
            StatusPanels[2] = tick.status;
            ports_.queueWorker.Release();
            return;
        case DownloadQueue::TickAction::Start: {
            StatusPanels[2] = tick.status;
            // The directory and suffix are those of the category shown now, when the
            // download starts; the entry itself names no category.
            QueuedDownload job = PlanQueuedDownload(
                ListQueue.Front(), ReadQueueJobSettings(catalogue, table.At(ServerIndex),
                                                        EdtSavePath, ChkChinese.checked));
            ports_.queueWorker.Release();
            ports_.queueWorker.Start(
                std::move(job),
                [this](std::size_t received, std::size_t total) {
                    ProgressBar1 = ScaleProgress(received, total);
                },
                [this](const QueuedDownload& done, const DownloadResult& result) {
                    QueueJobFinished(done, result);
                });
            return;
        }
    }
}

void MainWindowState::QueueJobFinished(const QueuedDownload& job, const DownloadResult& result) {
    FinishQueuedDownload(ListQueue, job, result, ChkAutoOpen.checked, ports_.fileOpener);
    ProgressBar1.position = 0;
    // The next entry starts now rather than a tick later.
    TimerDownQueueTimer();
}

}  // namespace kestrova
