#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "core/Catalogue.h"
#include "downloads/DownloadQueue.h"
#include "downloads/Ports.h"
#include "downloads/ProgressBarScale.h"
#include "downloads/QueueJob.h"
#include "presentation/Ports.h"

namespace kestrova {

// The download queue's panel: the list "待下载文件列表", its two check boxes, the download's
// status text (status panel 2) and its progress bar (status panel 3). Entries are downloaded one
// at a time by the queue worker, started by the 100 ms timer.
class DownloadQueuePanel {
  public:
    // What a job is read with when it starts: the category shown then, the server in use, the
    // save folder and the naming choice.
    using JobSettings = std::function<QueueJobSettings()>;
    // A failed entry gave a cell of a category its mark back (the catalogue's mark is already
    // set): the lists that show the cell show it too.
    using MarkRestored = std::function<void(const QueuedMark&)>;

    DownloadQueuePanel(Catalogue& catalogue, TimerPort& timer, QueueWorkerPort& worker,
                       FileOpenPort& fileOpener, JobSettings jobSettings,
                       MarkRestored markRestored = {});
    // The worker's callbacks hold this panel's address.
    DownloadQueuePanel(const DownloadQueuePanel&) = delete;
    DownloadQueuePanel& operator=(const DownloadQueuePanel&) = delete;
    ~DownloadQueuePanel() = default;

    // Appends a picture to the queue, marks it and starts the queue's timer.
    void AddToQueue(std::string_view stem, std::string_view title, std::size_t cellNumber);
    // The software tab's clicks: an entry with a row's caption, and the queue's timer started
    // when it is not running; each click decides about the mark and the timer itself.
    void AppendEntry(std::string_view caption);
    // The click that appended the last entry has marked its cell, which had the mark `before`:
    // should the download fail, the cell gets that mark back.
    void LastEntryMarked(std::size_t category, std::size_t cell, std::string_view before);
    void StartQueueTimer();
    void TimerDownQueueTimer();
    // The worker's job has ended (on the GUI thread). A download that did not save its file
    // (a failed transfer, an answer other than 200, a file that could not be written) gives
    // its cell the mark it had before it was queued, unless another entry of the cell still
    // waits, and is said in the status text ("下载失败: " + the caption) until a download
    // saves its file.
    void QueueJobFinished(const QueuedDownload& job, const DownloadResult& result);
    void ChkAutoOpenClick(bool checked);   // "下载后自动打开"
    void ChkAutoQueueClick(bool checked);  // "自动下载新到图纸"

    const DownloadQueue& ListQueue() const { return queue_; }
    bool AutoOpen() const { return autoOpen_; }
    bool AutoQueue() const { return autoQueue_; }
    const std::string& StatusText() const { return status_; }
    const ProgressBarLook& ProgressBar1() const { return progress_; }

    // Moves with every handler and every progress report that may have changed what the panel
    // shows, so that a view re-syncs the panel only when it moved.
    unsigned Changes() const { return changes_; }

  private:
    Catalogue& catalogue_;
    TimerPort& timer_;
    QueueWorkerPort& worker_;
    FileOpenPort& fileOpener_;
    JobSettings jobSettings_;
    MarkRestored markRestored_;
    DownloadQueue queue_;
    std::string lastFailure_;  // "下载失败: " + caption, until a download saves its file
    bool autoOpen_ = false;
    bool autoQueue_ = false;
    std::string status_;
    ProgressBarLook progress_;
    unsigned changes_ = 0;
};

}  // namespace kestrova
