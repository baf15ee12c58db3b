#include "downloads/DownloadQueue.h"

#include "core/CellRecord.h"
#include "core/Texts.h"
#include "platform/ReadError.h"

namespace kestrova {

std::string DownloadQueue::EntryCaption(std::string_view stem, std::string_view title) {
    return RowCaption(stem, title);
}

void DownloadQueue::Append(std::string_view caption) {
    entries_.emplace_back(caption);
}

const std::string& DownloadQueue::At(std::size_t position) const {
    if (position >= entries_.size()) {
        throw ReadError("List index out of bounds (" + std::to_string(position) + ")");
    }
    return entries_[position];
}

DownloadQueue::Tick DownloadQueue::TimerDownQueueTimer() {
    if (entries_.empty()) {
        current_.clear();
        return {TickAction::Stop, std::string(texts::kDownloadingNone)};
    }
    if (entries_.front() != current_) {
        current_ = entries_.front();
        return {TickAction::Start, std::string(texts::kDownloadingPrefix) + current_};
    }
    return {TickAction::None, {}};
}

void DownloadQueue::FinishFront() {
    current_.clear();
    if (!entries_.empty()) {
        entries_.pop_front();
    }
}

}  // namespace kestrova
