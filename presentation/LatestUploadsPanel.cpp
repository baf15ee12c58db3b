#include "presentation/LatestUploadsPanel.h"

#include <charconv>
#include <string>
#include <system_error>

#include "core/Marks.h"
#include "core/Texts.h"
#include "platform/TextRecords.h"

namespace kestrova {

namespace {

// Every "  " replaced by "|", left to right: a row's caption FileStem + "  " + Title becomes the
// dialog's FileStem|Title (and a title with two blanks in a row gets one more "|" there).
std::string NameTextOfCaption(std::string_view caption) {
    std::string name;
    name.reserve(caption.size());
    for (std::size_t i = 0; i < caption.size();) {
        if (caption.compare(i, 2, "  ") == 0) {
            name += '|';
            i += 2;
        } else {
            name += caption[i++];
        }
    }
    return name;
}

bool ShowsSameCell(RowView a, RowView b) {
    return a.caption == b.caption && a.number == b.number;
}

// Where the clicked row stands once the dialog has closed. The change poll keeps running while
// the dialog is open and may insert, remove or refill rows, so the row is looked for by the
// cell it shows: at its old place first, else the first row showing that cell. Nothing when the
// row is gone.
std::optional<std::size_t> FindClickedRow(const RowList& list, std::size_t oldPosition,
                                          const ListRow& clicked) {
    if (oldPosition < list.size() && ShowsSameCell(list[oldPosition], clicked)) {
        return oldPosition;
    }
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (ShowsSameCell(list[i], clicked)) {
            return i;
        }
    }
    return std::nullopt;
}

// Whether a row's sub-item 2 names the cell: a number whose magnitude is the cell's number (a
// TopList row carries its recent entry unchanged, which may lead with "-").
bool NamesCell(std::string_view number, std::size_t cell) {
    if (!number.empty() && number.front() == '-') {
        number.remove_prefix(1);
    }
    std::size_t value = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    return error == std::errc() && end == number.data() + number.size() && !number.empty() &&
           value == cell;
}

void MarkRowsOfCell(RowList& list, std::size_t cell, std::string_view mark) {
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i].mark != mark && NamesCell(list[i].number, cell)) {
            list.SetMark(i, mark);
        }
    }
}

}  // namespace

void LatestUploadsPanel::TickRowsOfCell(std::size_t cell) {
    MarkRowsOfCell(topList_, cell, kMarkTick);
    MarkRowsOfCell(listMain_, cell, kMarkTick);
}

void LatestUploadsPanel::StartUp() {
    topListSortColumn_ = 1;
    listMainSortColumn_ = 1;
}

void LatestUploadsPanel::TopListClick(std::optional<std::size_t> selectedRow) {
    if (!selectedRow || *selectedRow >= topList_.size() || topList_[*selectedRow].caption.empty()) {
        return;
    }
    // A copy: the list may change under the open dialog.
    const ListRow clicked = topList_[*selectedRow];
    const std::size_t category = catalogue_.CheckCategory(catalogue_.CurrentCategory);
    dialog_.Open(NameTextOfCaption(clicked.caption), clicked.time);

    // Whatever closed the dialog, the row and the cell count as seen.
    if (const std::optional<std::size_t> row = FindClickedRow(topList_, *selectedRow, clicked)) {
        topList_.SetMark(*row, kMarkTick);
    }
    // Sub-item 2 must name an entry of the marks list; anything else (a recent entry with a
    // leading "-", a number past the list) is reported by the guard, the row's tick kept.
    const std::int64_t cell = ToInt(clicked.number);
    EntryAt(catalogue_.DownloadMarksOf(static_cast<std::int64_t>(category)), cell);
    SetMark(catalogue_.DownloadMarks[category], static_cast<std::size_t>(cell), kMarkTick);
}

void LatestUploadsPanel::ListMainClick(std::optional<std::size_t> selectedRow) {
    if (!selectedRow || *selectedRow >= listMain_.size()) {
        return;
    }
    const ListRow clicked = listMain_[*selectedRow];
    if (clicked.time.empty()) {
        return;  // no picture to fetch yet
    }
    // Queued or fetched already: asked first; only No stops, the box's close goes on as Yes.
    if (clicked.mark == kMarkTick &&
        messages_.AskYesNoOrClose(texts::kAlreadyQueuedQuestion) == MessagePort::QuestionEnd::No) {
        return;
    }
    queue_.AppendEntry(clicked.caption);
    // The question box lets the change poll run: the row is found again by the cell it shows.
    if (const std::optional<std::size_t> row = FindClickedRow(listMain_, *selectedRow, clicked)) {
        listMain_.SetMark(*row, kMarkTick);
    }
    if (kChkAutodownloadTicked) {
        queue_.StartQueueTimer();
    }
    // A number that names no marks entry is reported by the guard; the entry and the tick stay.
    const std::size_t category = catalogue_.CheckCategory(catalogue_.CurrentCategory);
    const std::int64_t cell = ToInt(clicked.number);
    const std::string before(
        EntryAt(catalogue_.DownloadMarksOf(static_cast<std::int64_t>(category)), cell));
    SetMark(catalogue_.DownloadMarks[category], static_cast<std::size_t>(cell), kMarkTick);
    queue_.LastEntryMarked(category, static_cast<std::size_t>(cell), before);
}

void LatestUploadsPanel::ShowRestoredMark(const QueuedMark& mark) {
    if (catalogue_.CurrentCategory < 0 ||
        mark.category != static_cast<std::size_t>(catalogue_.CurrentCategory)) {
        return;
    }
    MarkRowsOfCell(topList_, mark.cell, mark.before);
    MarkRowsOfCell(listMain_, mark.cell, mark.before);
}

void LatestUploadsPanel::ListMainColumnClick(int column) {
    listMainSortColumn_ = column;
    listMain_.Sort(column);
}

int LatestUploadsPanel::ListMainCompare(RowView row1, RowView row2) const {
    return CompareFolded(RowKey(row2, listMainSortColumn_), RowKey(row1, listMainSortColumn_));
}

int LatestUploadsPanel::TopListCompare(RowView row1, RowView row2) const {
    return CompareFolded(RowKey(row2, topListSortColumn_), RowKey(row1, topListSortColumn_));
}

void LatestUploadsPanel::TopListColumnClick(int column) {
    topListSortColumn_ = column;
    // RowList::Sort orders by the same folded comparison, descending: as TopListCompare says.
    topList_.Sort(column);
}

RecentListViews LatestUploadsPanel::ClearedViews() {
    topList_.Clear();
    listMain_.Clear();
    return FillViews();
}

}  // namespace kestrova
