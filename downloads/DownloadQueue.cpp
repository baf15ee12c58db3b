/*
 * Keeps the queue's entries in a deque: captions are appended at the back, the timer handler
 * compares the front caption with current_ to decide whether a download must start, and
 * FinishFront pops the front and clears current_ so that the next tick starts the following entry.
 */
#include "downloads/DownloadQueue.h"

#include "core/CellRecord.h"
#include "core/Texts.h"
#include "platform/ReadError.h"

namespace kestrova {

std::string DownloadQueue::EntryCaption(std::string_view stem, std::string_view title) {
    return RowCaption(stem, title);
}

void DownloadQueue::Append(std::string_view caption) {
    entries_.push_back(Entry{std::string(caption), std::nullopt});
}

// Only the newest entry can take a mark, so the window must call this right after Append; on an
// empty queue the mark is dropped.
void DownloadQueue::RememberLastEntryMark(QueuedMark mark) {
    if (!entries_.empty()) {
        entries_.back().mark = std::move(mark);
    }
}

bool DownloadQueue::HoldsMarkOf(const QueuedMark& mark) const {
    for (const Entry& entry : entries_) {
        if (entry.mark && entry.mark->SameCell(mark)) {
            return true;
        }
    }
    return false;
}

const std::string& DownloadQueue::At(std::size_t position) const {
    if (position >= entries_.size()) {
        throw ReadError("List index out of bounds (" + std::to_string(position) + ")");
    }
    return entries_[position].caption;
}

DownloadQueue::Tick DownloadQueue::TimerDownQueueTimer() {
    if (entries_.empty()) {
        current_.clear();
        return {TickAction::Stop, std::string(texts::kDownloadingNone)};
    }
    // Captions are compared rather than entries counted, so an equal caption counts as running;
    // FinishFront clears current_ so that a following entry with the same caption still starts.
    if (entries_.front().caption != current_) {
        current_ = entries_.front().caption;
        return {TickAction::Start, std::string(texts::kDownloadingPrefix) + current_};
    }
    return {TickAction::None, {}};
}

std::optional<QueuedMark> DownloadQueue::FinishFront() {
    current_.clear();
    if (entries_.empty()) {
        return std::nullopt;
    }
    // Moved out before pop_front, which destroys the entry.
    std::optional<QueuedMark> mark = std::move(entries_.front().mark);
    entries_.pop_front();
    return mark;
}

}  // namespace kestrova
