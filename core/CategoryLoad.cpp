/*
 * Loads one category's page and change feed into the catalogue. The page comes from the current
 * server only, under the page byte limit, and its first two lines become the cells and the recent
 * list. The feed then goes through FetchWithFailover with FeedFetchOptions and fills the stamp,
 * serial, time and change list. PagePath and ChangerPath build the per-category paths both fetches
 * use.
 */
#include "core/CategoryLoad.h"

#include "core/DocumentLimits.h"
#include "core/Marks.h"
#include "core/Texts.h"
#include "platform/TextRecords.h"

namespace kestrova {

// Each attempt is reported, and the all-servers-failed text is the final message.
FailoverOptions FeedFetchOptions() {
    return {.readTimeout = kFeedReadTimeout,
            .reportEachAttempt = true,
            .finalMessage = texts::kAllServersFailedMessage,
            .byteLimit = kFeedByteLimit,
            .overallTimeout = kFeedOverallTimeout,
            .givesWayToInput = false};
}

// Category 3 gives "/qv/Page3.dat".
std::string PagePath(std::size_t category) {
    return "/qv/Page" + std::to_string(category) + ".dat";
}

std::string ChangerPath(std::size_t category) {
    return "/qv/Changer" + std::to_string(category) + ".dat";
}

bool LoadCategory(Catalogue& catalogue, FailoverContext& context, std::int64_t category,
                  FeedValidatorMemory* feedValidators) {
    // Forgotten before anything else, so even a load that fails keeps no feed answer from an
    // earlier poll.
    if (feedValidators) {
        feedValidators->Forget();
    }
    const std::size_t n = catalogue.CheckCategory(category);
    // Emptied before the fetch, so a failed page leaves an empty list rather than the previous
    // cells.
    catalogue.CellList[n] = TextList();

    const FetchResult page =
        FetchDocument(context.transport, context.table.At(context.ServerIndex) + PagePath(n),
                      std::nullopt, kPageByteLimit);
    if (!page.ok) {
        return false;
    }
    catalogue.CellList[n] = SplitText(page.lines.at(0), ",");
    catalogue.RecentList[n] = SplitText(page.lines.at(1), ",");
    // Runs after the new cells are stored, so the marks lists are sized from the new cell count.
    CoverCellsWithMarks(catalogue.DownloadMarks[n], catalogue.CellList[n]->size());
    CoverCellsWithMarks(catalogue.ZoneMarks[n], catalogue.CellList[n]->size());

    const FetchResult feed = FetchWithFailover(context, ChangerPath(n), FeedFetchOptions());
    // Failure is read from the lifetime rather than from the feed result. Once failover has ended
    // the program, nothing more is stored.
    if (context.lifetime.IsEnding()) {
        return false;  // every server failed: the program is ending
    }
    catalogue.FeedStamp = std::string(feed.lines.at(0));
    catalogue.FeedSerial[n] = ToInt(feed.lines.at(1));
    catalogue.FeedTime[n] = std::string(feed.lines.at(2));
    catalogue.ChangeList[n] = SplitText(feed.lines.at(3), ",");
    if (feedValidators) {
        // Kept only after all four fields are stored, so a throw from a missing line or a bad
        // serial leaves nothing remembered.
        feedValidators->Keep(feed);
    }
    return true;
}

}  // namespace kestrova
