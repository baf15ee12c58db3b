#pragma once

#include <cstddef>
#include <deque>
#include <optional>
#include <string>
#include <string_view>

namespace kestrova {

// The download queue "待下载文件列表": its entries and the caption of the download that runs.
//
// An entry holds nothing but its caption, FileStem + "  " + Title; it names no category, so
// the directory and suffix are those of the category shown when its download starts. Entries
// are appended at the end and taken from the top, one download at a time. Touched only on the
// GUI thread; the transfer itself runs elsewhere (see QueueJob.h).
//
// The window's side, in order:
//   adder:   Append(caption); mark the picture; start TimerDownQueue if it is stopped
//   tick:    switch on TimerDownQueueTimer(): Stop -> stop the timer, show status, release the
//            worker; Start -> show status, start a worker for Front()
//   job end: FinishFront() on the GUI thread, then (to start the next one at once rather than
//            a tick later) TimerDownQueueTimer() again
// The download mark an entry set when it was queued: the category and cell it marked, and
// the mark the cell had before, so that a failed download can give the cell back its look.
struct QueuedMark {
    std::size_t category = 0;
    std::size_t cell = 0;
    std::string before;  // "" or the tick

    bool SameCell(const QueuedMark& other) const {
        return category == other.category && cell == other.cell;
    }
};

class DownloadQueue {
  public:
    // What a tick of TimerDownQueue decided.
    enum class TickAction {
        Stop,   // the queue is empty: stop the timer, release the worker
        Start,  // the first entry is not running yet: start a worker for it
        None,   // the first entry's download is running: nothing to do
    };
    struct Tick {
        TickAction action = TickAction::None;
        // For Stop and Start: the new text of the queue's status panel,
        // "正在下载文件: <空>" or "正在下载文件: " + caption.
        std::string status;
    };

    // FileStem + "  " + Title.
    static std::string EntryCaption(std::string_view stem, std::string_view title);

    void Append(std::string_view caption);
    // Remembers the mark the last appended entry set; does nothing on an empty queue.
    void RememberLastEntryMark(QueuedMark mark);
    // Whether a waiting or running entry remembers a mark of that cell.
    bool HoldsMarkOf(const QueuedMark& mark) const;

    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    // The caption of the entry at a position; throws ReadError past the end.
    const std::string& At(std::size_t position) const;
    // The first entry's caption; throws ReadError when the queue is empty.
    const std::string& Front() const { return At(0); }

    // The caption of the entry whose download runs; empty when none does.
    const std::string& QueueCurrent() const { return current_; }

    // The timer's handler:
    // 1. empty queue: QueueCurrent := empty, Stop;
    // 2. the first caption differs from QueueCurrent: QueueCurrent := it, Start;
    // 3. otherwise None.
    Tick TimerDownQueueTimer();

    // The end of the first entry's attempt, whatever its outcome: QueueCurrent := empty and
    // the first entry is removed, so the next tick starts the next one, even when it carries
    // the same caption. Returns the mark the entry remembered; nothing on an empty queue.
    std::optional<QueuedMark> FinishFront();

  private:
    struct Entry {
        std::string caption;
        std::optional<QueuedMark> mark;
    };
    std::deque<Entry> entries_;
    std::string current_;
};

}  // namespace kestrova
