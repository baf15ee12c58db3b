#include "core/CategoryViews.h"

#include <cstdlib>
#include <string>
#include <unordered_map>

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

// The software list's rows of a fill, gathered before they are placed with one sort. Rows of
// one cell share their texts, so a recent list that names a cell a million times costs a
// million small rows, not a million copies of its caption.
struct MainRows {
    struct OfCell {
        RowList::TextsId texts;
        std::string_view mark;
    };
    RowList rows;
    std::unordered_map<std::int64_t, OfCell> byCell;
};

// Adds the rows of one cell: the TopList row (while the list holds 45 rows or fewer) with the
// given sub-item 2, and the ListMain row with the record's own CellNumber. A record that
// cannot be read throws before either row is added.
void AddCellRows(const Catalogue& catalogue, std::size_t category, std::int64_t cell,
                 std::string_view topNumber, RecentListViews& views, MainRows& main) {
    const TextList& cells = catalogue.CellsOf(static_cast<std::int64_t>(category));
    const std::string_view record = EntryAt(cells, cell);
    const std::optional<TextList>& marks = catalogue.DownloadMarks[category];
    auto known = main.byCell.find(cell);
    if (known == main.byCell.end() || views.TopList.size() <= kTopListFillLimit) {
        const PictureFields fields = ReadPictureFields(record);
        const std::string_view number = RecordNumberText(record);
        const std::int32_t recordNumber = ToInt(number);
        const std::string caption = RowCaption(fields.FileStem, fields.Title);
        if (views.TopList.size() <= kTopListFillLimit) {
            views.TopList.InsertTop(RowView(caption, fields.UploadTime,
                                            MarkAt(marks, static_cast<std::size_t>(cell)),
                                            topNumber));
        }
        if (known == main.byCell.end()) {
            const std::string_view mark =
                recordNumber < 0 ? std::string_view()
                                 : MarkAt(marks, static_cast<std::size_t>(recordNumber));
            known = main.byCell
                        .emplace(cell,
                                 MainRows::OfCell{
                                     main.rows.AddTexts(caption, fields.UploadTime, number), mark})
                        .first;
        }
    }
    main.rows.Append(known->second.texts, known->second.mark);
}

void FillRecentRows(const Catalogue& catalogue, bool zoneMode, RecentListViews& views,
                    MainRows& main);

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
    MainRows main;
    try {
        FillRecentRows(catalogue, zoneMode, views, main);
    } catch (...) {
        views.ListMain.AssignSorted(std::move(main.rows), views.ListMainSortColumn);
        throw;
    }
    views.ListMain.AssignSorted(std::move(main.rows), views.ListMainSortColumn);
}

namespace {

void FillRecentRows(const Catalogue& catalogue, bool zoneMode, RecentListViews& views,
                    MainRows& main) {
    const std::size_t category = catalogue.CheckCategory(catalogue.CurrentCategory);
    const std::optional<TextList>& recent = catalogue.RecentList[category];
    if (!recent) {
        return;  // the category's page has never been loaded
    }
    const TextList& cells = catalogue.CellsOf(static_cast<std::int64_t>(category));
    if (!zoneMode) {
        main.rows.Reserve(recent->size());
        for (std::size_t i = 0; i < recent->size(); ++i) {
            const std::string_view entry = (*recent)[i];
            if (entry.empty()) {
                continue;
            }
            AddCellRows(catalogue, category, Magnitude(entry), entry, views, main);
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
                        main);
            break;
        }
    }
}

}  // namespace

}  // namespace kestrova
