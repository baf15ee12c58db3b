/*
 * Turns a grid cell's record text into how the cell is painted and which picture a click on it
 * opens. The record carries a number and, after a tab, its content. Content without '|' is a
 * caption. Content with '|' holds the stem, the title and the upload time, and the time
 * kNoPictureTime means the cell has no picture yet. A mark position parsed from the record's
 * number is looked up in a category's mark list through IsMarked.
 */
#include "presentation/CellPainting.h"

#include <charconv>

#include "core/CellRecord.h"
#include "core/Marks.h"

namespace kestrova {

namespace {

constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kRed{255, 0, 0};
constexpr Rgb kCaptionGray{128, 128, 128};

// A colour name that ColorFromName cannot read paints black.
Rgb Colour(std::string_view name) {
    return ColorFromName(name).value_or(kBlack);
}

// The record's number as a mark position, or nothing when it is not a plain decimal number.
std::optional<std::size_t> MarkPosition(std::string_view record) {
    const std::string_view number = RecordNumberText(record);
    std::size_t value = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    // The whole text must be digits: "12" gives 12, while "12a", "-3", an empty number or one too
    // large for size_t give nothing.
    if (error != std::errc() || end != number.data() + number.size() || number.empty()) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

std::optional<CellPaint> PaintCell(std::string_view record, const std::optional<TextList>& marks,
                                   bool hovered) {
    if (record.empty() || record.find('\t') == std::string_view::npos) {
        return std::nullopt;
    }
    const std::string_view content = RecordContent(record);
    // A record without '|' is a caption, painted bold in the mark colour.
    if (record.find('|') == std::string_view::npos) {
        return CellPaint{std::string(content), Colour(MarkColor), true};
    }
    const std::string_view stem = SplitField(content, '|', 0);
    const std::string_view title = SplitField(content, '|', 1);
    // The time is the third field; a picture record cut short has none and is not "-1".
    const bool hasTime = content.find('|', stem.size() + 1) != std::string_view::npos;
    const std::string_view time = hasTime ? SplitField(content, '|', 2) : std::string_view();
    CellPaint paint{RowCaption(stem, title), Colour(NormalColor), false};
    const std::optional<std::size_t> position = MarkPosition(record);
    // A cell without a picture stays black even when it is marked or hovered, so this check comes
    // first.
    if (time == kNoPictureTime) {
        paint.colour = kBlack;
    } else if ((position && IsMarked(marks, *position)) || hovered) {
        paint.colour = Colour(MarkColor);
    }
    return paint;
}

const std::optional<TextList>& CurrentCategoryMarks(
    const Catalogue& catalogue, const std::vector<std::optional<TextList>>& marksPerCategory) {
    // The empty list is static, so the returned reference outlives the call. A negative
    // CurrentCategory becomes a huge size_t and also falls back to it.
    static const std::optional<TextList> kNoMarks;
    const auto category = static_cast<std::size_t>(catalogue.CurrentCategory);
    return category < marksPerCategory.size() ? marksPerCategory[category] : kNoMarks;
}

std::optional<CellPaint> PaintPictureGridCell(const Catalogue& catalogue, const CellGrid& grid,
                                              int column, int row, bool hovered) {
    return PaintCell(grid.Cell(column, row),
                     CurrentCategoryMarks(catalogue, catalogue.DownloadMarks), hovered);
}

std::optional<CellPaint> PaintZoneGridCell(std::string_view record,
                                           const std::optional<TextList>& zoneMarks,
                                           std::string_view searchText) {
    if (record.empty() || record.find('\t') == std::string_view::npos) {
        return std::nullopt;
    }
    const std::string_view content = RecordContent(record);
    if (record.find('|') == std::string_view::npos) {
        return CellPaint{std::string(content), kCaptionGray, false};
    }
    const std::string_view stem = SplitField(content, '|', 0);
    const std::string_view title = SplitField(content, '|', 1);
    CellPaint paint{RowCaption(stem, title), kBlack, false};
    const std::optional<std::size_t> position = MarkPosition(record);
    // A ticked zone mark makes the picture red and bold. A search match below only turns it red
    // and keeps whatever boldness is set here.
    if (position && IsMarked(zoneMarks, *position)) {
        paint = {std::move(paint.text), kRed, true};
    }
    // An empty query occurs in no title.
    if (!searchText.empty() &&
        (stem == searchText || title.find(searchText) != std::string_view::npos)) {
        paint.colour = kRed;
    }
    return paint;
}

std::optional<CellPicture> PictureOfCell(std::string_view record) {
    const std::size_t tab = record.find('\t');
    if (tab == std::string_view::npos) {
        return std::nullopt;
    }
    const std::string_view content = SplitField(record, '\t', 1);
    // Content without '|' is a caption, and content ending in kNoPictureTime has no picture yet,
    // so neither opens anything.
    if (content.find('|') == std::string_view::npos || content.ends_with(kNoPictureTime)) {
        return std::nullopt;
    }
    // A picture record cut short of its time fails here, as reading a missing field does.
    return CellPicture{std::string(content), std::string(SplitField(content, '|', 2)),
                       MarkPosition(record)};
}

}  // namespace kestrova
