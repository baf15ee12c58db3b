/*
 * Turns the captions gathered during one poll into at most one desktop notice, then empties the
 * list for the next poll.
 */
#include "presentation/ArrivalNotices.h"

#include "core/Texts.h"

namespace kestrova {

void ArrivalNotices::PollEnded() {
    std::vector<std::string> captions;
    // Swapping first empties the gathered captions on every path, so captions of a poll that shows
    // no notice are dropped, not carried over.
    captions.swap(captions_);
    if (!enabled_ || captions.empty() || port_.MainWindowActive()) {
        return;
    }
    const std::string title = std::string(texts::kAppTitle) + std::string(texts::kNewsTail);
    std::string body;
    if (captions.size() == 1) {
        body = captions.front();
    } else {
        // For example, 5 captions give the count line "5…", then the first 3 captions, then "...".
        body = std::to_string(captions.size()) + std::string(texts::kArrivalNoticeCountTail);
        for (std::size_t i = 0; i < captions.size() && i < kCaptionsShown; ++i) {
            body += "\n" + captions[i];
        }
        if (captions.size() > kCaptionsShown) {
            body += "\n...";
        }
    }
    port_.Notify(title, body);
}

}  // namespace kestrova
