#include "presentation/SearchPanel.h"

#include <limits>
#include <utility>
#include <vector>

#include "core/CategoryViews.h"
#include "core/CellRecord.h"
#include "core/ChangePoll.h"
#include "core/Marks.h"
#include "core/Search.h"
#include "core/Texts.h"
#include "platform/TextRecords.h"
#include "presentation/CellPainting.h"

namespace kestrova {

void SearchPanel::SearchTextsTyped(std::string edit1, std::string edit2) {
    edit1_ = std::move(edit1);
    edit2_ = std::move(edit2);
}

void SearchPanel::BtnSearchClick() {
    grids_.searchStarted();
    const Scope scope = grids_.scope();
    std::string_view box;
    if (scope.tab == Scope::Tab::Picture) {
        box = edit1_;
    } else if (scope.tab == Scope::Tab::Software) {
        box = edit2_;
    } else {
        return;
    }
    const std::string query(TrimBlanks(box));
    if (query.empty()) {
        return;
    }
    const TextList& cells = grids_.currentCells();
    // The zone grid shows the whole category, so while it is in use the search jumps to the first
    // match there. It lies on the picture tab; a search made on the software tab, where the zone
    // grid cannot be seen, lists every match instead.
    const bool jumpInZoneGrid = scope.zoneGridInUse && scope.tab == Scope::Tab::Picture;
    const std::vector<std::size_t> found =
        SearchRecords(cells, query, jumpInZoneGrid ? 1 : std::numeric_limits<std::size_t>::max());
    if (found.empty()) {
        messages_.ShowMessage(texts::kNoSearchResults);
        return;
    }
    if (jumpInZoneGrid) {
        grids_.jumpInZoneGrid(found[0], query);
    }
    TextList results;
    for (const std::size_t i : found) {
        results.push_back(cells[i]);
    }
    grids_.clearPictureGrid();
    if (scope.tab == Scope::Tab::Picture) {
        grids_.showInPictureGrid(std::move(results));
    } else {
        FillSoftSearchList(results);
    }
}

void SearchPanel::Edit1KeyDown(int key) {
    if (key == kEnterKey) {
        BtnSearchClick();
    }
}

void SearchPanel::SoftSearchListSelect(std::optional<std::size_t> row) {
    selected_ = row;
}

void SearchPanel::SoftSearchListClick(std::optional<std::size_t> selectedRow) {
    if (!selectedRow || *selectedRow >= results_.size()) {
        return;
    }
    const ListRow clicked = results_[*selectedRow];
    const std::size_t category = catalogue_.CheckCategory(catalogue_.CurrentCategory);
    // A number that names no mark is reported before anything is done.
    const std::int64_t cell = ToInt(clicked.time);
    const std::string before(
        EntryAt(catalogue_.DownloadMarksOf(static_cast<std::int64_t>(category)), cell));
    // The same question as the software list's: only No stops, the box's close goes on.
    if (before == kMarkTick &&
        messages_.AskYesNoOrClose(texts::kAlreadyQueuedQuestion) == MessagePort::QuestionEnd::No) {
        return;
    }
    queue_.AppendEntry(clicked.caption);
    SetMark(catalogue_.DownloadMarks[category], static_cast<std::size_t>(cell), kMarkTick);
    queue_.LastEntryMarked(category, static_cast<std::size_t>(cell), before);
    grids_.cellQueued(static_cast<std::size_t>(cell));
    // Nothing refills this list while the question stands open; the row is where it was.
    if (*selectedRow < results_.size()) {
        results_.Remove(*selectedRow);
    }
    selected_.reset();
    queue_.StartQueueTimer();  // whatever "自动下载选中图纸" says
}

bool SearchPanel::SoftSearchRowMarked(RowView row) const {
    std::int64_t cell = -1;
    try {
        cell = ToInt(row.time);
    } catch (const std::exception&) {
        return false;  // painting never fails: a row without a number is drawn unmarked
    }
    if (cell < 0) {
        return false;
    }
    return IsMarked(CurrentCategoryMarks(catalogue_, catalogue_.DownloadMarks),
                    static_cast<std::size_t>(cell));
}

void SearchPanel::FillSoftSearchList(const TextList& results) {
    RowList::Batch hold(results_);
    results_.Clear();
    selected_.reset();
    if (results.empty() || TrimBlanks(results[0]).empty()) {
        return;
    }
    // Rows are gathered and placed at once; a record that cannot be read ends the fill with
    // its error, the rows made before it kept.
    RowList rows;
    try {
        for (std::size_t i = 0; i < results.size(); ++i) {
            const std::string_view record = results[i];
            if (TrimBlanks(record).empty() || record.find('|') == std::string_view::npos) {
                continue;
            }
            const PictureFields fields = ReadPictureFields(record);
            if (HasNoPicture(fields)) {
                continue;
            }
            // Sub-item 0 holds the CellNumber.
            rows.Append(rows.AddTexts(RowCaption(fields.FileStem, fields.Title),
                                      RecordNumberText(record), {}),
                        {});
        }
    } catch (...) {
        results_.Assign(std::move(rows));
        throw;
    }
    results_.Assign(std::move(rows));
    if (results_.size() > 0) {
        selected_ = 0;
    }
}

}  // namespace kestrova
