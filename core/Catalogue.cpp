/*
 * Keeps the catalogue's per-category arrays and gives checked access to them. SetCategories sizes
 * every array to the number of names in one step. CheckCategory turns a signed category number
 * into an index and throws ReadError outside 0..count-1; every accessor here goes through it, so
 * no array is reached past its end. An absent cell or mark list reads as one shared empty list.
 * Stem lookups on the current category's cells are handed to the cell lookup helpers.
 */
#include "core/Catalogue.h"

#include <stdexcept>
#include <utility>

#include "core/CellLookup.h"
#include "platform/ReadError.h"

namespace kestrova {

void Catalogue::SetCategories(TextList names) {
    // CategoryNames is set only at the end of this method, so its presence marks an earlier call;
    // the throw comes before any array is touched.
    if (CategoryNames) {
        throw std::logic_error("Catalogue::SetCategories called twice");
    }
    const std::size_t count = names.size();
    // Build every array first and move them in after, so a failed allocation leaves the
    // catalogue untouched rather than half sized.
    std::vector<std::string> dir(count), ext(count), feedTime(count);
    std::vector<std::optional<TextList>> cells(count), recent(count), changes(count),
        downloadMarks(count), zoneMarks(count);
    std::vector<std::int32_t> feedSerial(count, 0);
    std::vector<TextList> zones(count);

    CategoryDir = std::move(dir);
    CategoryExt = std::move(ext);
    CellList = std::move(cells);
    RecentList = std::move(recent);
    ChangeList = std::move(changes);
    DownloadMarks = std::move(downloadMarks);
    ZoneMarks = std::move(zoneMarks);
    FeedSerial = std::move(feedSerial);
    FeedTime = std::move(feedTime);
    ZoneList = std::move(zones);
    // Names go in last, after every array has its size, so the second-call guard trips only once
    // all arrays are sized.
    CategoryNames = std::move(names);
}

std::size_t Catalogue::CategoryCount() const {
    return CategoryNames ? CategoryNames->size() : 0;
}

std::size_t Catalogue::CheckCategory(std::int64_t category) const {
    // Negatives are rejected first, so the unsigned cast only compares non-negative values. With 3
    // categories, -1 and 3 both throw and 2 gives index 2. Before SetCategories the count is 0 and
    // every number throws.
    if (category < 0 || static_cast<std::uint64_t>(category) >= CategoryCount()) {
        throw ReadError("List index out of bounds (" + std::to_string(category) + ")");
    }
    return static_cast<std::size_t>(category);
}

namespace {

const TextList& OrEmpty(const std::optional<TextList>& list) {
    // A single static list, so the reference returned for any absent list stays valid after the
    // call.
    static const TextList kEmpty;
    return list ? *list : kEmpty;
}

}  // namespace

const TextList& Catalogue::CellsOf(std::int64_t category) const {
    return OrEmpty(CellList[CheckCategory(category)]);
}

const TextList& Catalogue::DownloadMarksOf(std::int64_t category) const {
    return OrEmpty(DownloadMarks[CheckCategory(category)]);
}

const std::optional<TextList>& Catalogue::CurrentCells() const {
    // Returns the optional itself, so a caller can tell an unloaded category from one with no
    // cells.
    return CellList[CheckCategory(CurrentCategory)];
}

std::string Catalogue::CellStemAt(std::size_t position) const {
    // An absent list reads as one with no entries: every position is out of bounds.
    return std::string(StemAt(CellsOf(CurrentCategory), position));
}

std::optional<std::size_t> Catalogue::FindCellByStem(std::string_view stem) const {
    const std::optional<TextList>& cells = CurrentCells();
    // An unloaded category finds nothing rather than throwing.
    if (!cells) {
        return std::nullopt;
    }
    return FindStem(*cells, stem);
}

}  // namespace kestrova
