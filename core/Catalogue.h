#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/TextList.h"

namespace kestrova {

// The catalogue's state: the categories and, per category, its cells, lists and marks.
//
// One instance for the program, owned by the main window's state and touched only on the GUI
// thread. The per-category arrays are all empty until the configuration names the categories;
// SetCategories then sizes every one of them to the category count in one step, and they keep
// that size for the rest of the run, so an index checked against CategoryCount() stays valid.
// Index them through CheckCategory.
class Catalogue {
  public:
    // Absent until the configuration has been read.
    std::optional<TextList> CategoryNames;

    // Per category, indexed by category number.
    std::vector<std::string> CategoryDir;
    std::vector<std::string> CategoryExt;
    std::vector<std::optional<TextList>> CellList;  // absent until the first page load
    std::vector<std::optional<TextList>> RecentList;
    std::vector<std::optional<TextList>> ChangeList;
    std::vector<std::optional<TextList>> DownloadMarks;  // see core/Marks.h
    std::vector<std::optional<TextList>> ZoneMarks;      // see core/Marks.h
    std::vector<std::int32_t> FeedSerial;
    std::vector<std::string> FeedTime;
    std::vector<TextList> ZoneList;

    std::string FeedStamp;
    std::int32_t CurrentCategory = 0;

    // Takes the category names and sizes every per-category array to their count. The
    // configuration is read once: a second call is a programming error and throws
    // std::logic_error, leaving everything as it was.
    void SetCategories(TextList names);

    // 0 until SetCategories.
    std::size_t CategoryCount() const;

    // The category as an array index. Throws ReadError("List index out of bounds (i)") for a
    // number outside 0..CategoryCount()-1, so no caller can reach past an array.
    std::size_t CheckCategory(std::int64_t category) const;

    // A category's cells and its download marks, where a list that is missing (a category not
    // loaded yet) reads as empty. Throw ReadError as CheckCategory does.
    [[nodiscard]] const TextList& CellsOf(std::int64_t category) const;
    [[nodiscard]] const TextList& DownloadMarksOf(std::int64_t category) const;

    // The FileStem of the record at `position` in the current category's cells: field 0 of the
    // record's content split at "|", which for a caption cell is the whole caption. Throws
    // ReadError for a position outside the list, an absent list or a record without a TAB.
    [[nodiscard]] std::string CellStemAt(std::size_t position) const;

    // The position of the first record of the current category whose FileStem equals `stem`
    // byte for byte, or nothing. Records without a TAB are passed over; an absent list has no
    // cells. A linear scan: for many stems build a StemIndex over the current cells.
    [[nodiscard]] std::optional<std::size_t> FindCellByStem(std::string_view stem) const;

  private:
    const std::optional<TextList>& CurrentCells() const;
};

}  // namespace kestrova
