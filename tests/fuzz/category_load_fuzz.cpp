// A category load from any page and change feed a server might send, twice over (so the marks
// of the first load meet the cells of the second), each followed by filling the picture grid
// and both latest-uploads lists as the window does, in zone mode or not.
//
// Input: one byte of choices, then the parts page, feed, second page, second feed and a zone
// selection, cut at the record separator. An empty page stands for a page that is not found.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/Catalogue.h"
#include "core/CategoryLoad.h"
#include "core/CategoryViews.h"
#include "core/CellGrid.h"
#include "core/Configuration.h"
#include "core/RowList.h"
#include "core/ZoneCells.h"
#include "platform/ReadError.h"
#include "platform/TextRecords.h"
#include "tests/fuzz/FuzzSupport.h"
#include "tests/fuzz/ServedDocuments.h"
#include "zone/ZoneSelection.h"

namespace {

using kestrova::fuzz::Require;

constexpr std::string_view kConfiguration = "A|a|.jpg,B|b|.png,C|c|.gif\n1.7.2.0|http://u/|t|a\n";

struct Views {
    kestrova::CellGrid grid;
    kestrova::RowList topList;
    kestrova::RowList listMain;
};

void FillViews(kestrova::Catalogue& catalogue, bool zoneMode, int sortColumn, Views& views) {
    try {
        kestrova::FillRecentLists(catalogue, zoneMode, {views.topList, views.listMain, sortColumn});
    } catch (const kestrova::ReadError&) {
    }
    Require(views.topList.size() <= kestrova::kTopListFillLimit + 1,
            "a fill leaves at most 46 latest uploads");
    Require(views.listMain.IsSorted(sortColumn), "the software list stays sorted");

    const std::size_t category = catalogue.CheckCategory(catalogue.CurrentCategory);
    if (zoneMode) {
        try {
            kestrova::FillGrid(views.grid,
                               kestrova::BuildZoneCells(catalogue, catalogue.ZoneList[category]));
        } catch (const kestrova::ReadError&) {
        }
        return;
    }
    static const kestrova::TextList kNoCells;
    const auto& cells = catalogue.CellList[category];
    const kestrova::TextList& texts = cells ? *cells : kNoCells;
    kestrova::FillGrid(views.grid, texts);
    const std::size_t rows = (texts.size() + 3) / 4;
    Require(views.grid.TextCount() == texts.size() &&
                views.grid.RowCount() == static_cast<int>(rows == 0 ? 1 : rows),
            "the grid holds every cell, four to a row");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    kestrova::fuzz::FuzzInput input(data, size);
    const std::uint8_t choices = input.TakeChoices();
    const std::int32_t category = choices & 3;  // 3 names no category
    const bool zoneMode = (choices & 4) != 0;
    const int sortColumn = (choices >> 3) & 3;

    kestrova::Catalogue catalogue;
    (void)kestrova::ApplyConfiguration(catalogue, kestrova::ReadLines(kConfiguration));
    catalogue.CurrentCategory = category;
    kestrova::fuzz::FetchSurroundings net;
    const std::string pagePath = kestrova::PagePath(static_cast<std::size_t>(category));
    const std::string feedPath = kestrova::ChangerPath(static_cast<std::size_t>(category));

    const std::string_view loads[2][2] = {{input.NextPart(), input.NextPart()},
                                          {input.NextPart(), input.NextPart()}};
    kestrova::LoadZoneSelection(catalogue.ZoneList, input.NextPart());

    std::optional<std::size_t> marksAtFirstLoad;
    Views views;
    for (const auto& [page, feed] : loads) {
        if (page.empty()) {
            net.documents.Withdraw(pagePath);
        } else {
            net.documents.Serve(pagePath, std::string(page));
        }
        net.documents.Serve(feedPath, std::string(feed));
        kestrova::FailoverContext context = net.Context();
        try {
            (void)kestrova::LoadCategory(catalogue, context, category);
        } catch (const kestrova::ReadError&) {
        }
        if (category == 3) {
            Require(catalogue.CellList.size() == 3, "no category past the last is made");
            return 0;
        }
        const auto& marks = catalogue.DownloadMarks[static_cast<std::size_t>(category)];
        const auto& zoneMarks = catalogue.ZoneMarks[static_cast<std::size_t>(category)];
        if (marks && !marksAtFirstLoad) {
            marksAtFirstLoad = marks->size();
            Require(*marksAtFirstLoad == catalogue.CellList[category]->size(),
                    "the marks are made with one entry per cell of the first page");
        }
        if (marksAtFirstLoad) {
            Require(marks->size() == *marksAtFirstLoad && zoneMarks &&
                        zoneMarks->size() == *marksAtFirstLoad,
                    "later loads keep the marks at their first length");
        }
        FillViews(catalogue, zoneMode, sortColumn, views);
    }
    return 0;
}
