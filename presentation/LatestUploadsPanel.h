#pragma once

#include <cstddef>
#include <optional>

#include "core/Catalogue.h"
#include "core/CategoryViews.h"
#include "core/RowList.h"
#include "platform/Ports.h"
#include "presentation/DownloadQueuePanel.h"
#include "presentation/PictureDialogOpener.h"

namespace kestrova {

// The two lists of the current category's latest uploads: TopList "图库最新上传" on the picture
// tab and ListMain on the software tab, with their sort columns. A click on TopList opens the
// picture's download dialog and marks the picture once the dialog has closed; a click on
// ListMain puts the picture into the download queue. The category's loads and the change poll
// fill the lists through FillViews().
class LatestUploadsPanel {
  public:
    LatestUploadsPanel(Catalogue& catalogue, const PictureDialogOpener& dialog,
                       MessagePort& messages, DownloadQueuePanel& queue)
        : catalogue_(catalogue), dialog_(dialog), messages_(messages), queue_(queue) {}
    // The views listen to the lists by address.
    LatestUploadsPanel(const LatestUploadsPanel&) = delete;
    LatestUploadsPanel& operator=(const LatestUploadsPanel&) = delete;
    ~LatestUploadsPanel() = default;

    // Start-up: both lists sorted by their time column.
    void StartUp();
    // A click on TopList with the row selected then: the picture's download dialog, then the
    // row's tick and the cell's mark once the dialog has closed.
    void TopListClick(std::optional<std::size_t> selectedRow);
    void TopListColumnClick(int column);
    // Row 2's key against row 1's, ASCII letters folded: a sort puts the keys in descending
    // order.
    int TopListCompare(RowView row1, RowView row2) const;

    // A click on ListMain with the row selected then: a row with an upload time goes into the
    // download queue (after a question when it is ticked already), is ticked, and marks its
    // cell; the queue starts while "自动下载选中图纸" is ticked, which it always is.
    void ListMainClick(std::optional<std::size_t> selectedRow);
    void ListMainColumnClick(int column);
    int ListMainCompare(RowView row1, RowView row2) const;
    static constexpr bool kChkAutodownloadTicked = true;  // hidden, ticked, never changed

    // A picture of the current category was queued elsewhere (from the search results): every
    // row of both lists that shows its cell takes the tick its cell now has.
    void TickRowsOfCell(std::size_t cell);

    const RowList& TopList() const { return topList_; }
    const RowList& ListMain() const { return listMain_; }
    int TopListSortColumn() const { return topListSortColumn_; }
    int ListMainSortColumn() const { return listMainSortColumn_; }

    // A failed queue download gave its cell its mark back: every row of both lists that shows
    // the cell takes it, as for a tick, when the cell is of the category shown.
    void ShowRestoredMark(const QueuedMark& mark);

    // Both lists emptied, for a fill or a merge to write into.
    RecentListViews ClearedViews();
    // Both lists as they are, for a merge to change.
    RecentListViews FillViews() { return {topList_, listMain_, listMainSortColumn_}; }

  private:
    Catalogue& catalogue_;
    const PictureDialogOpener& dialog_;
    MessagePort& messages_;
    DownloadQueuePanel& queue_;
    RowList topList_;
    RowList listMain_;
    int topListSortColumn_ = 1;
    int listMainSortColumn_ = 1;
};

}  // namespace kestrova
