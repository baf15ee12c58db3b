#include "core/ChangePoll.h"

#include "platform/TextRecords.h"

namespace kestrova {

namespace {

// Line 4 of a mergeable feed must hold at least this many bytes after trimming; shorter
// change lines (a lone digit, say) are not taken as a change list.
constexpr std::size_t kShortestChangeLine = 2;

bool IsBlank(char c) {
    return static_cast<unsigned char>(c) <= 0x20;
}

}  // namespace

std::string_view TrimBlanks(std::string_view text) {
    std::size_t first = 0;
    std::size_t last = text.size();
    while (first < last && IsBlank(text[first])) {
        ++first;
    }
    while (last > first && IsBlank(text[last - 1])) {
        --last;
    }
    return text.substr(first, last - first);
}

PollAction DecidePoll(const TextList& feed, std::string_view feedStamp, std::int32_t feedSerial) {
    if (feed.size() < 3) {
        return PollAction::Nothing;
    }
    const std::int64_t serial = ToInt(feed.at(1));
    const std::int64_t current = feedSerial;
    if (serial == current) {
        return PollAction::Nothing;
    }
    if (feed.at(0) != feedStamp || serial > current + 1) {
        return PollAction::Reload;
    }
    if (serial != current + 1) {
        return PollAction::Nothing;  // the server's serial went back
    }
    if (TrimBlanks(feed.at(3)).size() < kShortestChangeLine) {
        return PollAction::Nothing;
    }
    return PollAction::Merge;
}

void AdoptFeedVersion(Catalogue& catalogue, std::size_t category, const TextList& feed) {
    catalogue.FeedSerial[category] = ToInt(feed.at(1));
    catalogue.ChangeList[category] = SplitText(feed.at(3), ",");
    catalogue.FeedTime[category] = std::string(feed.at(2));
}

}  // namespace kestrova
