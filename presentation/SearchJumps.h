#pragma once

#include <cstddef>
#include <string>

#include "core/Catalogue.h"
#include "presentation/LatestUploadsPanel.h"
#include "presentation/PictureGridPanel.h"
#include "presentation/SearchPanel.h"
#include "presentation/WindowFramePanel.h"
#include "presentation/ZonePanel.h"

namespace kestrova {

// What a search tells the grids and the lists: on the picture tab the picture grid shows the
// results, while the zone grid is being edited it jumps to the cell found, and a result queued
// ticks the lists' rows of its cell. The search panel reaches these through Grids().
class SearchJumps {
  public:
    struct Panels {
        const WindowFramePanel& frame;  // which tab the search box is on
        ZonePanel& zone;
        PictureGridPanel& pictureGrid;
        LatestUploadsPanel& latestUploads;
    };

    // The panels may still be under construction: they are only used once a search runs.
    SearchJumps(const Catalogue& catalogue, Panels panels)
        : catalogue_(catalogue), panels_(panels) {}
    ~SearchJumps() = default;
    SearchJumps(const SearchJumps&) = delete;
    SearchJumps& operator=(const SearchJumps&) = delete;

    SearchPanel::Scope Scope() const;
    const TextList& CurrentCells() const;
    void SearchStarted();
    void ClearPictureGrid();
    void ShowInPictureGrid(const TextList& results);
    void JumpInZoneGrid(std::size_t cell, const std::string& query);
    void CellQueued(std::size_t cell);

    // The search panel's wiring to these; valid while this object lives.
    SearchPanel::Grids Grids();

  private:
    const Catalogue& catalogue_;
    Panels panels_;
};

}  // namespace kestrova
