// The five-second change poll: fetch the current category's change feed, then merge its change
// list in place or reload the category when the feed cannot be followed step by step.
#include "core/CategoryLoad.h"
#include "core/CategoryViews.h"
#include "core/ChangeMerge.h"
#include "core/ChangePoll.h"
#include "core/ZoneCells.h"
#include "presentation/MainWindowState.h"

namespace kestrova {

void MainWindowState::Timer1Timer() {
    const std::size_t category = catalogue.CheckCategory(catalogue.CurrentCategory);
    FailoverContext context = Failover();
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
        DecidePoll(feed.lines, catalogue.FeedStamp, catalogue.FeedSerial[category]);
    feedValidators_.AfterDecision(feed, action);
    switch (action) {
        case PollAction::Nothing:
            return;
        case PollAction::Reload:
            // The sound starts before the busy popup shows.
            if (options.PlaySound()) {
                ports_.sound.Play();
            }
            ReloadCategory();
            return;
        case PollAction::Merge:
            break;
    }
    AdoptFeedVersion(catalogue, category, feed.lines);
    MergeChanges(catalogue.CurrentCategory, *catalogue.ChangeList[category]);
    if (ZoneMode() && !zone.Editing()) {
        FillGrid(pictureGrid.GridToFill(), BuildZoneCells(catalogue, catalogue.ZoneList[category]));
    }
    frame.ShowFeedTime(catalogue.FeedTime[category]);
}

void MainWindowState::MergeChanges(std::int64_t category, const TextList& changes) {
    ArrivalActions actions;
    actions.playSound = [this] { ports_.sound.Play(); };
    actions.queue = [this](std::string_view stem, std::string_view title, std::size_t cell) {
        queue.AddToQueue(stem, title, cell);
    };
    actions.announced = [this](std::string_view caption) { notices.Announced(caption); };
    // One notice for what this merge announced, also when an entry ends it early.
    struct NoticeAtEnd {
        ArrivalNotices& notices;
        explicit NoticeAtEnd(ArrivalNotices& n) : notices(n) {}
        ~NoticeAtEnd() { notices.PollEnded(); }
        NoticeAtEnd(const NoticeAtEnd&) = delete;
        NoticeAtEnd& operator=(const NoticeAtEnd&) = delete;
    } noticeAtEnd{notices};
    const RecentListViews lists = latestUploads.FillViews();
    ChangeMerge merge(catalogue,
                      {pictureGrid.GridToFill(), pictureGrid.ShownPage(), lists.TopList,
                       lists.ListMain, lists.ListMainSortColumn},
                      {ZoneMode(), options.PlaySound(), queue.AutoQueue()}, std::move(actions));
    merge.MergeChanges(category, changes);
}

}  // namespace kestrova
