#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace kestrova {

// A category's cell is one record text:
//
//     CellNumber TAB FileStem|Title|UploadTime     a picture cell
//     CellNumber TAB Caption                       a caption cell (the caption holds no "|")
//
// The readers below follow exactly what splitting does: the content is field 1 of the record
// split at TAB, and the picture fields are fields 0, 1 and 2 of the content split at "|". They
// return views into the record and allocate nothing, because the page and search paths run
// them over every record of a category. A field that is not there throws the same ReadError as
// reading that field from the split list would: "List index out of bounds (n)".

// UploadTime of a picture cell whose picture has not been uploaded yet.
inline constexpr std::string_view kNoPictureTime = "-1";

struct PictureFields {
    std::string_view FileStem;
    std::string_view Title;
    std::string_view UploadTime;
};

// Field `index` of `text` split at the one-byte `separator`, as SplitText(text, sep).at(index)
// would give it, without building the list.
std::string_view SplitField(std::string_view text, char separator, std::size_t index);

// Field 0 of the record split at TAB: the CellNumber text. Every record has it.
std::string_view RecordNumberText(std::string_view record);

// Field 1 of the record split at TAB. Throws ReadError when the record holds no TAB.
std::string_view RecordContent(std::string_view record);

// The CellNumber as an integer. Throws ReadError when it is not a decimal number.
std::int32_t RecordNumber(std::string_view record);

// True when the content holds a "|". Throws ReadError when the record holds no TAB.
bool IsPictureCell(std::string_view record);

// Field 0 of the content split at "|": the FileStem of a picture cell, the whole caption of a
// caption cell. Throws ReadError when the record holds no TAB.
std::string_view RecordStem(std::string_view record);

// The three picture fields. Throws ReadError for the first field that is missing (a record
// without a TAB, or content with fewer than two "|").
PictureFields ReadPictureFields(std::string_view record);

// True when the picture cell's UploadTime says no picture is there yet.
bool HasNoPicture(const PictureFields& fields);

// number TAB stem|title|time: the record a change writes back when it updates a cell's time.
std::string MakeRecord(std::string_view number, std::string_view stem, std::string_view title,
                       std::string_view time);

// The text a row of the cell list shows: stem, two blanks, title.
std::string RowCaption(std::string_view stem, std::string_view title);

}  // namespace kestrova
