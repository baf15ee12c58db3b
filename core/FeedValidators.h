#pragma once

#include <string>
#include <string_view>

#include "core/ChangePoll.h"
#include "net/Fetch.h"

namespace kestrova {

// What the change poll remembers of the change feed whose content the catalogue holds, so that
// it asks the server whether that document changed (If-None-Match, If-Modified-Since) instead
// of fetching it whole every five seconds. A 304 then means what an unchanged feed means: the
// poll has nothing to do.
//
// One entry: the URL of a feed (one category's feed at one base URL) and the validators of the
// 200 answer for it that the catalogue took in. It is sent only with a request for that very
// URL, so a request for another category's feed, at another base URL or at the next server of
// a failover never carries it. The catalogue's feed values (the stamp, the serial) change only
// by a load and by a merge, and the entry follows both:
//   - a load forgets it first, and keeps its own feed's answer once it has stored all of it;
//   - a poll's full answer is kept when the poll decided Nothing or Merge (a feed taken in, or
//     passed over, decides Nothing again), and not when it decided Reload (the reload's load
//     decides) or failed on a bad line (the next poll then asks in full and reports it again).
//
// An answer is kept only when its validators identify its version: a Last-Modified at least
// one second before the answer's Date (a document changed again within the second of its
// Last-Modified may keep both that time and a tag a stock server derives from it), or an ETag
// without a Last-Modified. Otherwise the next poll asks in full.
class FeedValidatorMemory {
  public:
    // The validators to send with a request for url; empty unless remembered for that URL.
    CacheValidators For(std::string_view url) const;

    // The catalogue now holds this 200 answer's feed.
    void Keep(const FetchResult& answer);
    void Forget();
    // After the poll decided what to do with a full answer.
    void AfterDecision(const FetchResult& answer, PollAction action);

  private:
    std::string url_;
    CacheValidators validators_;
};

// Whether a 200 answer's validators identify its version (see FeedValidatorMemory).
bool IdentifiesVersion(const FetchResult& answer);

}  // namespace kestrova
