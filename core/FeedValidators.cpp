/*
 * Remembers the validators of one feed answer to send with later requests for that same URL.
 */
#include "core/FeedValidators.h"

#include "net/HttpDate.h"

namespace kestrova {

bool IdentifiesVersion(const FetchResult& answer) {
    const CacheValidators& v = answer.validators;
    if (v.lastModified.empty()) {
        return !v.etag.empty();
    }
    const auto modified = ParseHttpDate(v.lastModified);
    const auto date = ParseHttpDate(answer.date);
    // An unparsable date counts as unidentified, as does a Last-Modified under one second before
    // Date.
    return modified && date && *date - *modified >= 1;
}

CacheValidators FeedValidatorMemory::For(std::string_view url) const {
    return url == url_ ? validators_ : CacheValidators{};
}

void FeedValidatorMemory::Keep(const FetchResult& answer) {
    // Forgotten first, so an answer that is not kept leaves nothing from an older one remembered.
    Forget();
    if (answer.ok && !answer.notModified && IdentifiesVersion(answer)) {
        url_ = answer.url;
        validators_ = answer.validators;
    }
}

void FeedValidatorMemory::Forget() {
    url_.clear();
    validators_ = {};
}

void FeedValidatorMemory::AfterDecision(const FetchResult& answer, PollAction action) {
    if (action == PollAction::Reload) {
        Forget();
    } else {
        Keep(answer);
    }
}

}  // namespace kestrova
