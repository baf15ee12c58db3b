#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "core/Catalogue.h"
#include "core/CellGrid.h"
#include "core/RowList.h"
#include "platform/TextList.h"

namespace kestrova {

// The latest-uploads list keeps at most this many rows after an arrival.
inline constexpr std::size_t kTopListArrivalLimit = 45;

// A change list longer than this is shown in the latest-uploads list once, when it is merged,
// rather than row by row.
inline constexpr std::size_t kQuietMergeEntries = 64;

// The views a merge rewrites.
struct MergeViews {
    CellGrid& grid;  // the picture grid
    // What the grid shows (ShownPage): 0 the whole category, n page n, 99 search results.
    int shownPage;
    RowList& topList;
    RowList& listMain;
    int listMainSortColumn;
};

// The check boxes an arrival reads, and whether zone mode is on.
struct ArrivalChoices {
    bool zoneMode = false;
    bool playSound = false;  // ChkPlaySnd, the sound box
    bool autoQueue = false;  // ChkAutoQueue, the box that queues new arrivals
};

// What an arrival does outside the catalogue and its lists.
struct ArrivalActions {
    std::function<void()> playSound;
    // Appends the picture to the download queue, marks cell `cell` of the current category and
    // starts the queue's timer when it is idle.
    std::function<void(std::string_view stem, std::string_view title, std::size_t cell)> queue;
    // The arrival is announced, with its caption as its row shows it.
    std::function<void(std::string_view caption)> announced;
};

// Applies a change list of the feed to one category, entry by entry, in order:
//
//   - an entry that is empty after trimming is passed over;
//   - otherwise its value v (the entry as a decimal integer) names cell |v|, whose record keeps
//     its CellNumber, FileStem and Title and gets the feed's time when v > 0, "-1" otherwise;
//   - the record is shown in the picture grid (see ShowInGrid);
//   - the cell's rows leave both lists (RemoveRecentRows), and an entry that does not begin
//     with "-" is announced (AnnounceArrival) - so a plain "0" is rewritten with "-1" and
//     still announced.
//
// An entry that is not a decimal integer, names a cell past the end or a record without two
// fields at "|" (a caption cell) throws ReadError; the entries before it stay applied.
//
// One instance serves one merge: it keeps an index of the grid's cells while the grid shows a
// page or search results. The software list's removals and insertions are gathered and applied
// together when the merge ends (RowList::Apply), so a long change list costs one pass over a
// long list instead of one pass per entry.
class ChangeMerge {
  public:
    ChangeMerge(Catalogue& catalogue, MergeViews views, ArrivalChoices choices,
                ArrivalActions actions);

    void MergeChanges(std::int64_t category, const TextList& changes);

  private:
    void MergeEntries(std::int64_t category, const TextList& changes);

    // The two steps of one entry. Deletes the first row of each list whose sub-item 2 equals the
    // entry with every "-" removed (from the software list when the merge ends). Nothing for an
    // empty entry.
    void RemoveRecentRows(std::string_view entry);

    // Announces the arrival of the current category's cell named by the entry: in zone mode
    // only a chosen picture counts; the sound when ticked; the download queue when ticked,
    // which marks the cell before its rows are made; a row on top of the latest-uploads list
    // and one placed in the software list by its sort (when the merge ends); then, whether
    // the arrival counted or not, the latest-uploads list is cut back to 45 rows. Nothing for
    // an empty entry.
    void AnnounceArrival(std::string_view entry);

    // While the grid shows the whole category the record goes to the cell's own place
    // (column m mod 4, row m div 4; a place beyond the grid's rows is left alone). While it
    // shows a page or search results, the record replaces the cell's old record where the grid
    // holds it, and is not written when the grid does not show the cell.
    void ShowInGrid(std::size_t cell, const std::string& oldRecord, const std::string& newRecord);
    std::optional<std::size_t> FindInGrid(std::size_t cell, const std::string& oldRecord);
    bool ChosenInZone(std::string_view stem) const;

    Catalogue& catalogue_;
    MergeViews views_;
    ArrivalChoices choices_;
    ArrivalActions actions_;
    // Grid position by CellNumber text, built on the first miss while a page or search results
    // are shown (first occurrence wins).
    std::optional<std::unordered_map<std::string, std::size_t>> gridIndex_;
    RowEdits listMainEdits_;
};

}  // namespace kestrova
