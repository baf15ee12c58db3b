#include "core/ChangeMerge.h"

#include <cstdlib>
#include <utility>

#include "core/CatalogueConstants.h"
#include "core/CategoryViews.h"
#include "core/CellRecord.h"
#include "core/ChangePoll.h"
#include "core/Marks.h"
#include "platform/TextRecords.h"

namespace kestrova {

namespace {

constexpr char kFieldSeparator = '|';
constexpr int kWholeCategory = 0;

}  // namespace

ChangeMerge::ChangeMerge(Catalogue& catalogue, MergeViews views, ArrivalChoices choices,
                         ArrivalActions actions)
    : catalogue_(catalogue), views_(views), choices_(choices), actions_(std::move(actions)) {}

void ChangeMerge::MergeChanges(std::int64_t category, const TextList& changes) {
    // A long change list tells the latest-uploads view once, at its end, rather than at each of
    // its thousands of rows.
    std::optional<RowList::Batch> quietTopList;
    if (changes.size() > kQuietMergeEntries) {
        quietTopList.emplace(views_.topList);
    }
    // The software list's edits are gathered and applied together at the end, also when an
    // entry ends the merge early: the entries before it stay applied.
    try {
        MergeEntries(category, changes);
    } catch (...) {
        views_.listMain.Apply(listMainEdits_, views_.listMainSortColumn);
        listMainEdits_ = RowEdits();
        throw;
    }
    views_.listMain.Apply(listMainEdits_, views_.listMainSortColumn);
    listMainEdits_ = RowEdits();
}

void ChangeMerge::MergeEntries(std::int64_t category, const TextList& changes) {
    const std::size_t n = catalogue_.CheckCategory(category);
    const std::size_t current = catalogue_.CheckCategory(catalogue_.CurrentCategory);
    for (std::size_t i = 0; i < changes.size(); ++i) {
        const std::string_view entry = changes[i];
        if (TrimBlanks(entry).empty()) {
            continue;
        }
        // 64 bits: the magnitude of the smallest 32-bit value does not fit in 32.
        const std::int64_t value = ToInt(entry);
        const std::int64_t cell = std::llabs(value);
        // Copied: rewriting the entry below may move the list's bytes.
        const std::string oldRecord(EntryAt(catalogue_.CellsOf(category), cell));
        const std::string_view head = SplitField(oldRecord, kFieldSeparator, 0);
        const std::string_view title = SplitField(oldRecord, kFieldSeparator, 1);
        const std::string_view time =
            value > 0 ? std::string_view(catalogue_.FeedTime[current]) : kNoPictureTime;
        std::string newRecord;
        newRecord.reserve(head.size() + title.size() + time.size() + 2);
        newRecord.append(head).append(1, kFieldSeparator).append(title);
        newRecord.append(1, kFieldSeparator).append(time);
        catalogue_.CellList[n]->set(static_cast<std::size_t>(cell), newRecord);

        ShowInGrid(static_cast<std::size_t>(cell), oldRecord, newRecord);
        RemoveRecentRows(entry);
        if (entry.front() != '-') {
            AnnounceArrival(entry);
        }
    }
}

void ChangeMerge::RemoveRecentRows(std::string_view entry) {
    if (entry.empty()) {
        return;
    }
    std::string number;
    number.reserve(entry.size());
    for (char c : entry) {
        if (c != '-') {
            number.push_back(c);
        }
    }
    if (const auto row = views_.topList.FindNumber(number)) {
        views_.topList.Remove(*row);
    }
    listMainEdits_.RemoveNumber(number);
}

void ChangeMerge::AnnounceArrival(std::string_view entry) {
    if (entry.empty()) {
        return;
    }
    const std::size_t current = catalogue_.CheckCategory(catalogue_.CurrentCategory);
    const std::int32_t cell = ToInt(entry);
    const std::string record(EntryAt(catalogue_.CellsOf(catalogue_.CurrentCategory), cell));
    const std::string_view number = RecordNumberText(record);
    const PictureFields fields = ReadPictureFields(record);
    const auto position = static_cast<std::size_t>(cell);

    // In zone mode a picture that is not chosen does not count: its old rows are gone and
    // nothing new appears. The cut below runs all the same, as a fill may have left one row
    // more than the limit.
    if (!choices_.zoneMode || ChosenInZone(fields.FileStem)) {
        if (choices_.playSound && actions_.playSound) {
            actions_.playSound();
        }
        if (choices_.autoQueue && actions_.queue) {
            actions_.queue(fields.FileStem, fields.Title, position);
        }
        const ListRow row =
            MakeRow(record, MarkAt(catalogue_.DownloadMarks[current], position), number);
        if (actions_.announced) {
            actions_.announced(row.caption);
        }
        views_.topList.InsertTop(row);
        listMainEdits_.Insert(row);
    }
    while (views_.topList.size() > kTopListArrivalLimit) {
        views_.topList.Remove(views_.topList.size() - 1);
    }
}

bool ChangeMerge::ChosenInZone(std::string_view stem) const {
    const std::size_t current = catalogue_.CheckCategory(catalogue_.CurrentCategory);
    const TextList& chosen = catalogue_.ZoneList[current];
    for (std::size_t i = 0; i < chosen.size(); ++i) {
        if (chosen[i] == stem) {
            return true;
        }
    }
    return false;
}

void ChangeMerge::ShowInGrid(std::size_t cell, const std::string& oldRecord,
                             const std::string& newRecord) {
    constexpr std::size_t columns = CellGrid::kColumns;
    if (views_.shownPage == kWholeCategory) {
        const std::size_t row = cell / columns;
        if (row < static_cast<std::size_t>(views_.grid.RowCount())) {
            views_.grid.SetCell(static_cast<int>(cell % columns), static_cast<int>(row), newRecord);
        }
        return;
    }
    if (const auto at = FindInGrid(cell, oldRecord)) {
        views_.grid.SetCell(static_cast<int>(*at % columns), static_cast<int>(*at / columns),
                            newRecord);
    }
}

std::optional<std::size_t> ChangeMerge::FindInGrid(std::size_t cell, const std::string& oldRecord) {
    const CellGrid& grid = views_.grid;
    constexpr std::size_t columns = CellGrid::kColumns;
    auto holds = [&](std::size_t at) {
        return at < grid.TextCount() && grid.Cell(static_cast<int>(at % columns),
                                                  static_cast<int>(at / columns)) == oldRecord;
    };
    // A page shows its cells in order from the grid's first place.
    if (views_.shownPage > 0) {
        const std::size_t first =
            static_cast<std::size_t>(views_.shownPage - 1) * static_cast<std::size_t>(CellsPerPage);
        if (cell >= first && cell - first < static_cast<std::size_t>(CellsPerPage) &&
            holds(cell - first)) {
            return cell - first;
        }
    }
    // Search results (or a page that was not refilled): look the cell up by its number.
    if (!gridIndex_) {
        gridIndex_.emplace();
        gridIndex_->reserve(grid.TextCount());
        for (std::size_t at = 0; at < grid.TextCount(); ++at) {
            const std::string_view text =
                grid.Cell(static_cast<int>(at % columns), static_cast<int>(at / columns));
            gridIndex_->emplace(std::string(RecordNumberText(text)), at);
        }
    }
    const auto found = gridIndex_->find(std::string(RecordNumberText(oldRecord)));
    if (found != gridIndex_->end() && holds(found->second)) {
        return found->second;
    }
    return std::nullopt;
}

}  // namespace kestrova
