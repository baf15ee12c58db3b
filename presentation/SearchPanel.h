#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

#include "core/Catalogue.h"
#include "core/RowList.h"
#include "platform/TextList.h"
#include "presentation/DownloadQueuePanel.h"
#include "presentation/Ports.h"

namespace kestrova {

// The search boxes of both tabs ("搜索") and the software tab's result list SoftSearchList.
// The picture tab shows its results in the picture grid, or, while the zone grid is in use,
// jumps there to the first match: what the search tells the grids goes through the wiring of
// MainWindowState.
class SearchPanel {
  public:
    // Where and in what the search looks when it runs.
    struct Scope {
        enum class Tab { Picture, Software, Other } tab = Tab::Picture;  // the active tab
        bool zoneGridInUse = false;  // the zone grid is shown instead of the picture grid
    };
    // What a search tells the grids (and the lists, of a queued result).
    struct Grids {
        std::function<Scope()> scope;
        std::function<const TextList&()> currentCells;    // read only when there is a query
        std::function<void()> searchStarted;              // the grid now shows search results
        std::function<void()> clearPictureGrid;           // a search found something
        std::function<void(TextList)> showInPictureGrid;  // the picture tab's results
        std::function<void(std::size_t cell, const std::string& query)> jumpInZoneGrid;
        // A result's picture was queued and its cell marked: the lists' rows of the cell follow.
        std::function<void(std::size_t cell)> cellQueued;
    };

    SearchPanel(Catalogue& catalogue, MessagePort& messages, DownloadQueuePanel& queue, Grids grids)
        : catalogue_(catalogue), messages_(messages), queue_(queue), grids_(std::move(grids)) {}
    // The view listens to the result list by address.
    SearchPanel(const SearchPanel&) = delete;
    SearchPanel& operator=(const SearchPanel&) = delete;
    ~SearchPanel() = default;

    // The search boxes' texts as typed, GBK, taken just before a search handler runs.
    void SearchTextsTyped(std::string edit1, std::string edit2);
    void BtnSearchClick();  // both "搜索" buttons; the query is the active tab's search box
    static constexpr int kEnterKey = 13;
    void Edit1KeyDown(int key);  // both search boxes
    void SoftSearchListSelect(std::optional<std::size_t> row);
    // A click on a result with the row selected then: the picture goes into the download queue
    // (after a question when its cell is marked already), its cell is marked, the row leaves
    // the list and the queue starts. A row whose number names no mark of the category is
    // reported and changes nothing.
    void SoftSearchListClick(std::optional<std::size_t> selectedRow);
    // Whether the result's cell is marked: its row is drawn red, else blue.
    bool SoftSearchRowMarked(RowView row) const;

    const std::string& Edit1Text() const { return edit1_; }
    const std::string& Edit2Text() const { return edit2_; }
    const RowList& SoftSearchList() const { return results_; }
    std::optional<std::size_t> SoftSearchListSelected() const { return selected_; }

  private:
    void FillSoftSearchList(const TextList& results);

    Catalogue& catalogue_;
    MessagePort& messages_;
    DownloadQueuePanel& queue_;
    Grids grids_;
    std::string edit1_;  // the picture tab's search box, GBK
    std::string edit2_;  // the software tab's search box
    // Caption, and in sub-item 0 (ListRow::time) the CellNumber.
    RowList results_;
    std::optional<std::size_t> selected_;
};

}  // namespace kestrova
