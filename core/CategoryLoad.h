#pragma once

#include <chrono>
#include <cstdint>
#include <string>

#include "core/Catalogue.h"
#include "core/FeedValidators.h"
#include "net/Fetch.h"

namespace kestrova {

// The change feed's read time-out; the page has none of its own and gets the transport's
// generous default, so a stalled server cannot hang the program.
inline constexpr std::chrono::milliseconds kFeedReadTimeout{30000};
// The longest one attempt at the feed may take: three of the poll's 5-s periods. The feed is
// four short lines; a server that cannot send them in that time, trickling or silent, fails the
// attempt as an error does, and the window's ticks are not held behind it for longer.
inline constexpr std::chrono::milliseconds kFeedOverallTimeout{15000};

// What every fetch of the change feed is asked to keep to.
FailoverOptions FeedFetchOptions();

std::string PagePath(std::size_t category);     // "/qv/Page<N>.dat"
std::string ChangerPath(std::size_t category);  // "/qv/Changer<N>.dat"

// Loads category N's page document (from the base URL in use only) and its change feed (with
// failover) into the catalogue, in this order: the cells emptied first; the page's cells and
// recent list; the marks lists created once, at the first successful page; the feed's stamp,
// serial, time and change list. True when everything was stored, so the caller shows the
// feed's time; false when the page could not be fetched (only the cells were emptied) or the
// feed's failover ended the program. A missing line or a bad serial throws ReadError with what
// was stored before it kept.
//
// The page and the feed are fetched whole (no conditional request): a reload replaces the
// cells with the page as the server has it, while the cells in memory are the page of the last
// load changed by every merge since, so a 304 for the page could not be answered from them.
// With feedValidators given, the load forgets what the poll remembered of the feed first, and
// remembers its own feed's answer once all of it is stored.
bool LoadCategory(Catalogue& catalogue, FailoverContext& context, std::int64_t category,
                  FeedValidatorMemory* feedValidators = nullptr);

}  // namespace kestrova
