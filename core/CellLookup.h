#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "platform/TextList.h"

namespace kestrova {

// Finding cells by FileStem in a category's list of records. The stem of a record is field 0
// of its content split at "|": the FileStem of a picture cell, the whole caption of a caption
// cell.

// The stem of a record, or nothing for a record without a TAB (an empty record included):
// such a record has no content and so no stem. Allocates nothing.
std::optional<std::string_view> StemOfRecord(std::string_view record);

// The stem of the record at `position`. Throws ReadError for a position past the end or a
// record without a TAB.
std::string_view StemAt(const TextList& records, std::size_t position);

// The position of the first record whose stem equals `stem` byte for byte (case matters,
// nothing trimmed), or nothing. One linear pass over the records' bytes without allocating;
// for many stems at once build a StemIndex instead.
std::optional<std::size_t> FindStem(const TextList& records, std::string_view stem);

}  // namespace kestrova
