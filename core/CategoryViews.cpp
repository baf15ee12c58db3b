#include "core/CategoryViews.h"

#include <cstdlib>
#include <string>

#include "core/CellRecord.h"
#include "core/Marks.h"
#include "platform/ReadError.h"
#include "platform/TextRecords.h"

namespace kestrova {

std::string_view EntryAt(const TextList& list, std::int64_t position) {
    if (position < 0 || static_cast<std::uint64_t>(position) >= list.size()) {
        throw ReadError("List index out of bounds (" + std::to_string(position) + ")");
    }
    return list[static_cast<std::size_t>(position)];
}

ListRow MakeRow(std::string_view record, std::string_view mark, std::string_view number) {
    const PictureFields fields = ReadPictureFields(record);
    return {RowCaption(fields.FileStem, fields.Title), std::string(fields.UploadTime),
            std::string(mark), std::string(number)};
}

namespace {

// Adds the rows of one cell: the TopList row (while the list holds 45 rows or fewer) with the
// given sub-item 2, and the ListMain row with the record's own CellNumber.
void AddCellRows(const Catalogue& catalogue, std::size_t category, std::int64_t cell,
                 std::string_view topNumber, RecentListViews& views,
                 std::vector<ListRow>& mainRows) {
    static const TextList kNoCells;
    const TextList& cells = catalogue.CellList[category] ? *catalogue.CellList[category] : kNoCells;
    const std::string_view record = EntryAt(cells, cell);
    const std::optional<TextList>& marks = catalogue.DownloadMarks[category];
    const std::string_view topMark = MarkAt(marks, static_cast<std::size_t>(cell));
    ListRow top = MakeRow(record, topMark, topNumber);
    const std::string_view number = RecordNumberText(record);
    const std::int32_t recordNumber = ToInt(number);
    const std::string_view mainMark = recordNumber < 0
                                          ? std::string_view()
                                          : MarkAt(marks, static_cast<std::size_t>(recordNumber));
    ListRow main{top.caption, top.time, std::string(mainMark), std::string(number)};
    if (views.TopList.size() <= kTopListFillLimit) {
        views.TopList.InsertTop(std::move(top));
    }
    mainRows.push_back(std::move(main));
}

void FillRecentRows(const Catalogue& catalogue, bool zoneMode, RecentListViews& views,
                    std::vector<ListRow>& mainRows);

std::int64_t Magnitude(std::string_view entry) {
    return std::llabs(ToInt(entry));
}

}  // namespace

void FillRecentLists(const Catalogue& catalogue, bool zoneMode, RecentListViews views) {
    RowList::Batch holdTop(views.TopList);
    RowList::Batch holdMain(views.ListMain);
    views.TopList.Clear();
    views.ListMain.Clear();
    // ListMain's rows are gathered and placed with one sort at the end, also when an entry
    // ends the fill early: the rows made so far stay.
    std::vector<ListRow> mainRows;
    try {
        FillRecentRows(catalogue, zoneMode, views, mainRows);
    } catch (...) {
        views.ListMain.AssignSorted(std::move(mainRows), views.ListMainSortColumn);
        throw;
    }
    views.ListMain.AssignSorted(std::move(mainRows), views.ListMainSortColumn);
}

namespace {

void FillRecentRows(const Catalogue& catalogue, bool zoneMode, RecentListViews& views,
                    std::vector<ListRow>& mainRows) {
    const std::size_t category = catalogue.CheckCategory(catalogue.CurrentCategory);
    const std::optional<TextList>& recent = catalogue.RecentList[category];
    if (!recent) {
        return;  // the category's page has never been loaded
    }
    static const TextList kNoCells;
    const TextList& cells = catalogue.CellList[category] ? *catalogue.CellList[category] : kNoCells;
    if (!zoneMode) {
        for (std::size_t i = 0; i < recent->size(); ++i) {
            const std::string_view entry = (*recent)[i];
            if (entry.empty()) {
                continue;
            }
            AddCellRows(catalogue, category, Magnitude(entry), entry, views, mainRows);
        }
        return;
    }
    const TextList& chosen = catalogue.ZoneList[category];
    for (std::size_t z = 0; z < chosen.size(); ++z) {
        for (std::size_t i = 0; i < recent->size(); ++i) {
            const std::string_view entry = (*recent)[i];
            if (entry.empty()) {
                continue;
            }
            const std::int64_t magnitude = Magnitude(entry);
            if (RecordStem(EntryAt(cells, magnitude)) != chosen[z]) {
                continue;
            }
            const std::int64_t cell = ToInt(entry);
            AddCellRows(catalogue, category, cell, RecordNumberText(EntryAt(cells, cell)), views,
                        mainRows);
            break;
        }
    }
}

}  // namespace

}  // namespace kestrova
