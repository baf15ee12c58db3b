// The five-second poll on a loaded category: each fuzzed change feed is judged as the poll
// judges it, then merged into the category and its views, or reloads the category, in any
// mix of zone mode, the sound and auto-download boxes, and what the picture grid shows.
//
// Input: one byte of choices, then the parts page and first feed (the category's load), then
// one part per polled feed, cut at the record separator.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/Catalogue.h"
#include "core/CatalogueConstants.h"
#include "core/CategoryLoad.h"
#include "core/CategoryViews.h"
#include "core/CellGrid.h"
#include "core/ChangeMerge.h"
#include "core/ChangePoll.h"
#include "core/Configuration.h"
#include "core/Marks.h"
#include "core/RowList.h"
#include "core/ZoneCells.h"
#include "platform/ReadError.h"
#include "platform/TextRecords.h"
#include "tests/fuzz/FuzzSupport.h"
#include "tests/fuzz/ServedDocuments.h"
#include "zone/ZoneSelection.h"

namespace {

using kestrova::fuzz::Require;

constexpr std::string_view kConfiguration = "A|a|.jpg,B|b|.png\n1.7.2.0|http://u/|t|a\n";
constexpr std::string_view kZoneSelection = "A01,A03,Z99,|B00,";
// What ShownPage holds while the grid shows search results.
constexpr int kSearchResultsPage = 99;
// Choice bits 3 and 4 index this table. Both 0 and 3 map to page 0, so the whole category is shown
// for half of the inputs.
constexpr int kShownPages[] = {0, 1, kSearchResultsPage, 0};

// One loaded category 0 with its served documents and its three views. Load, Merge and Poll all
// act on these shared members, as the window does.
struct Poller {
    kestrova::Catalogue catalogue;
    kestrova::fuzz::FetchSurroundings net;
    kestrova::CellGrid grid;
    kestrova::RowList topList;
    kestrova::RowList listMain;
    kestrova::ArrivalChoices choices;
    int shownPage = 0;
    int sortColumn = 0;

    const kestrova::TextList& Cells() const {
        static const kestrova::TextList kNoCells;
        // CellList[0] may be empty when the load failed. The static empty list then makes the
        // loops below run zero times.
        return catalogue.CellList[0] ? *catalogue.CellList[0] : kNoCells;
    }

    // What the grid shows: the whole category, its first page, or every other cell as search
    // results would pick them.
    void FillGridAsShown() {
        if (choices.zoneMode) {
            try {
                kestrova::FillGrid(grid,
                                   kestrova::BuildZoneCells(catalogue, catalogue.ZoneList[0]));
            } catch (const kestrova::ReadError&) {
            }
            return;
        }
        kestrova::TextList shown;
        for (std::size_t i = 0; i < Cells().size(); ++i) {
            // Page 1 keeps the first CellsPerPage cells. The search page keeps the odd indices 1,
            // 3, 5 and so on. Page 0 skips this list and passes Cells() straight to FillGrid.
            if ((shownPage == 1 && i < static_cast<std::size_t>(kestrova::CellsPerPage)) ||
                (shownPage == kSearchResultsPage && i % 2 == 1)) {
                shown.push_back(Cells()[i]);
            }
        }
        kestrova::FillGrid(grid, shownPage == 0 ? Cells() : shown);
    }

    void Load(std::string_view feed) {
        // Only the feed is replaced. The page served once by the fuzz entry stays, so a reload
        // reads the same page with the new feed.
        net.documents.Serve(kestrova::ChangerPath(0), std::string(feed));
        kestrova::FailoverContext context = net.Context();
        try {
            (void)kestrova::LoadCategory(catalogue, context, 0);
        } catch (const kestrova::ReadError&) {
        }
        // A ReadError here is swallowed so that the grid below is still filled, as a later poll
        // would find it.
        try {
            kestrova::FillRecentLists(catalogue, choices.zoneMode, {topList, listMain, sortColumn});
        } catch (const kestrova::ReadError&) {
        }
        FillGridAsShown();
    }

    void Merge() {
        // The sizes before the merge are taken so that the checks after it can compare against
        // them.
        const std::size_t cells = Cells().size();
        const std::size_t marks =
            catalogue.DownloadMarks[0] ? catalogue.DownloadMarks[0]->size() : 0;
        kestrova::ArrivalActions actions;
        actions.playSound = [] {};
        // Simulates the window's queueing. It rejects any cell index past the category's cells and
        // ticks that cell's download mark.
        actions.queue = [&](std::string_view, std::string_view, std::size_t cell) {
            Require(cell < cells, "only a cell of the category is queued");
            kestrova::SetMark(catalogue.DownloadMarks[0], cell, kestrova::kMarkTick);
        };
        kestrova::ChangeMerge merge(catalogue, {grid, shownPage, topList, listMain, sortColumn},
                                    choices, std::move(actions));
        try {
            merge.MergeChanges(0, *catalogue.ChangeList[0]);
        } catch (const kestrova::ReadError&) {
        }
        Require(Cells().size() == cells, "a merge rewrites cells in place");
        const std::size_t marksAfter =
            catalogue.DownloadMarks[0] ? catalogue.DownloadMarks[0]->size() : 0;
        Require(marksAfter == marks, "a merge keeps the marks at their length");
        Require(topList.size() <= kestrova::kTopListArrivalLimit + 1,
                "the latest uploads are cut back after an arrival");
        Require(listMain.IsSorted(sortColumn), "the software list stays sorted");
    }

    void Poll(std::string_view body) {
        const kestrova::TextList feed = kestrova::ReadLines(body);
        // The serial is read before anything can adopt the new feed, so the checks below compare
        // against the version that was loaded.
        const std::int32_t serial = catalogue.FeedSerial[0];
        kestrova::PollAction action;
        try {
            // A ReadError from judging the feed ends this poll and leaves the category as it was.
            action = kestrova::DecidePoll(feed, catalogue.FeedStamp, serial);
        } catch (const kestrova::ReadError&) {
            return;
        }
        switch (action) {
            case kestrova::PollAction::Nothing:
                return;
            case kestrova::PollAction::Reload:
                Require(feed.size() >= 3 && kestrova::ToInt(feed[1]) != serial,
                        "only a moved serial reloads");
                Load(body);
                return;
            case kestrova::PollAction::Merge:
                break;
        }
        Require(feed.size() >= 4 && feed[0] == catalogue.FeedStamp &&
                    kestrova::ToInt(feed[1]) == static_cast<std::int64_t>(serial) + 1,
                "only the next serial under the same stamp merges");
        // The feed's version is adopted before Merge, which merges ChangeList[0].
        kestrova::AdoptFeedVersion(catalogue, 0, feed);
        Merge();
        // In zone mode the grid is rebuilt from the catalogue after the merge.
        if (choices.zoneMode) {
            FillGridAsShown();
        }
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    kestrova::fuzz::FuzzInput input(data, size);
    const std::uint8_t choices = input.TakeChoices();
    Poller poller;
    // The low three bits fill the three ArrivalChoices fields in declaration order. Bits 3 and 4
    // pick the shown page, and bits 5 and 6 pick the sort column.
    poller.choices = {(choices & 1) != 0, (choices & 2) != 0, (choices & 4) != 0};
    poller.shownPage = kShownPages[(choices >> 3) & 3];
    poller.sortColumn = (choices >> 5) & 3;
    (void)kestrova::ApplyConfiguration(poller.catalogue, kestrova::ReadLines(kConfiguration));
    kestrova::LoadZoneSelection(poller.catalogue.ZoneList, kZoneSelection);

    // The first part is served as category 0's page once. It is served even when empty, unlike the
    // 404 used by the category-load target.
    poller.net.documents.Serve(kestrova::PagePath(0), std::string(input.NextPart()));
    poller.Load(input.NextPart());
    // Each remaining part is one polled feed. An input with no separator after the first feed runs
    // no polls.
    while (!input.AtEnd()) {
        poller.Poll(input.NextPart());
    }
    return 0;
}
