/*
 * Edits the current category's zone marks and moves them to and from its selection: each function
 * resolves the category through CheckCategory and works on ZoneMarks and ZoneList at that index. A
 * category with no marks list is left without one by clearing and by ticking all.
 */
#include "zone/ZoneEditing.h"

#include "core/CellRecord.h"
#include "core/Marks.h"
#include "core/StemIndex.h"
#include "platform/TextRecords.h"

namespace kestrova {

namespace {

std::optional<TextList>& CurrentMarks(Catalogue& catalogue) {
    return catalogue.ZoneMarks[catalogue.CheckCategory(catalogue.CurrentCategory)];
}

void SetAllMarks(Catalogue& catalogue, std::string_view value) {
    std::optional<TextList>& marks = CurrentMarks(catalogue);
    if (!marks) {
        return;
    }
    for (std::size_t i = 0; i < marks->size(); ++i) {
        marks->set(i, value);
    }
}

}  // namespace

void MarkZoneSelection(Catalogue& catalogue) {
    const std::size_t category = catalogue.CheckCategory(catalogue.CurrentCategory);
    // The marks are emptied before the cell list is checked, so a category with no cells still
    // ends with every existing mark cleared.
    SetAllMarks(catalogue, "");
    const std::optional<TextList>& cells = catalogue.CellList[category];
    if (!cells) {
        return;
    }
    const TextList& stems = catalogue.ZoneList[category];
    // One lookup over the category's cells gives one position per stem, in the stems' order.
    const std::vector<std::optional<std::size_t>> positions = FindStems(*cells, stems);
    for (std::size_t i = 0; i < stems.size(); ++i) {
        const std::optional<std::size_t> cell = positions[i];
        if (!cell) {
            return;
        }
        SetMark(catalogue.ZoneMarks[category], *cell, kMarkTick);
    }
}

void TakeZoneMarks(Catalogue& catalogue) {
    const std::size_t category = catalogue.CheckCategory(catalogue.CurrentCategory);
    TextList chosen;
    const std::optional<TextList>& marks = catalogue.ZoneMarks[category];
    // Marks are read in cell order, so ticks at cells 7 and 2 become the stems of cells 2 then 7;
    // no marks list gives an empty selection.
    for (std::size_t i = 0; marks && i < marks->size(); ++i) {
        if ((*marks)[i] == kMarkTick) {
            chosen.push_back(catalogue.CellStemAt(i));
        }
    }
    catalogue.ZoneList[category] = std::move(chosen);
}

void ClearZoneMarks(Catalogue& catalogue) {
    SetAllMarks(catalogue, "");
}

void TickAllZoneMarks(Catalogue& catalogue) {
    SetAllMarks(catalogue, kMarkTick);
}

bool ToggleZoneMark(Catalogue& catalogue, std::string_view cellText) {
    if (cellText.empty()) {
        return false;
    }
    const TextList fields = SplitText(cellText, "\t");
    // A picture cell's text is its cell number, a tab, then a field holding a '|'; for example
    // 12\ta|b flips the mark of cell 12.
    if (fields.size() < 2 || fields[1].find('|') == std::string_view::npos) {
        return false;  // a caption cell
    }
    const std::int64_t number = ToInt(fields[0]);
    if (number < 0) {
        return false;
    }
    std::optional<TextList>& marks = CurrentMarks(catalogue);
    const auto cell = static_cast<std::size_t>(number);
    SetMark(marks, cell, IsMarked(marks, cell) ? "" : kMarkTick);
    return true;
}

}  // namespace kestrova
