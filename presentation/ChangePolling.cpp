#include "presentation/ChangePolling.h"
#include "core/CategoryLoad.h"
#include "core/CategoryViews.h"
#include "core/ChangeMerge.h"
#include "core/ChangePoll.h"
#include "core/ZoneCells.h"

namespace kestrova {

void ChangePolling::Timer1Timer() {
    const std::size_t category = catalogue_.CheckCategory(catalogue_.CurrentCategory);
    FailoverContext context = failover_();
    // The poll is background work: a person's click never waits long behind it.
    FailoverOptions feedOptions = FeedFetchOptions();
    feedOptions.givesWayToInput = true;
    feedOptions.validatorsFor = [this](std::string_view url) { return feedValidators_.For(url); };
    const FetchResult feed = FetchWithFailover(context, ChangerPath(category), feedOptions);
    if (ports_.lifetime.IsEnding()) {
        return;  // every server failed: the program is ending
    }
    if (feed.notModified) {
        return;  // the feed the catalogue holds: nothing new
    }
    // Forgotten until decided: a feed the decision throws on is asked for in full again.
    feedValidators_.Forget();
    const PollAction action =
        DecidePoll(feed.lines, catalogue_.FeedStamp, catalogue_.FeedSerial[category]);
    feedValidators_.AfterDecision(feed, action);
    switch (action) {
        case PollAction::Nothing:
            return;
        case PollAction::Reload:
            // The sound starts before the busy popup shows.
            if (panels_.options.PlaySound()) {
                ports_.sound.Play();
            }
            reloadCategory_();
            return;
        case PollAction::Merge:
            break;
    }
    AdoptFeedVersion(catalogue_, category, feed.lines);
    MergeChanges(catalogue_.CurrentCategory, *catalogue_.ChangeList[category]);
    if (panels_.zone.ZoneMode() && !panels_.zone.Editing()) {
        FillGrid(panels_.pictureGrid.GridToFill(),
                 BuildZoneCells(catalogue_, catalogue_.ZoneList[category]));
    }
    panels_.frame.ShowFeedTime(catalogue_.FeedTime[category]);
}

void ChangePolling::MergeChanges(std::int64_t category, const TextList& changes) {
    ArrivalActions actions;
    actions.playSound = [this] { ports_.sound.Play(); };
    actions.queue = [this](std::string_view stem, std::string_view title, std::size_t cell) {
        panels_.queue.AddToQueue(stem, title, cell);
    };
    actions.announced = [this](std::string_view caption) { panels_.notices.Announced(caption); };
    // One notice for what this merge announced, also when an entry ends it early.
    struct NoticeAtEnd {
        ArrivalNotices& notices;
        explicit NoticeAtEnd(ArrivalNotices& n) : notices(n) {}
        ~NoticeAtEnd() { notices.PollEnded(); }
        NoticeAtEnd(const NoticeAtEnd&) = delete;
        NoticeAtEnd& operator=(const NoticeAtEnd&) = delete;
    } noticeAtEnd{panels_.notices};
    const RecentListViews lists = panels_.latestUploads.FillViews();
    ChangeMerge merge(
        catalogue_,
        {panels_.pictureGrid.GridToFill(), panels_.pictureGrid.ShownPage(), lists.TopList,
         lists.ListMain, lists.ListMainSortColumn},
        {panels_.zone.ZoneMode(), panels_.options.PlaySound(), panels_.queue.AutoQueue()},
        std::move(actions));
    merge.MergeChanges(category, changes);
}

}  // namespace kestrova
