#pragma once

#include <cstddef>
#include <limits>
#include <string_view>
#include <vector>

#include "platform/TextList.h"

namespace kestrova {

// Finding the cells of a category by file name or title. Everything is byte-wise on GBK: the
// typed text is converted once, where it leaves the window, and is then compared as bytes.

// The typed query is trimmed with TrimBlanks (core/ChangePoll.h) before it comes here.

// Whether a record is found by the query: a picture cell (one whose record holds a "|") whose
// FileStem equals the query exactly or whose Title contains it. Case counts and nothing is
// trimmed. A caption cell never matches. The fields are those the split of the record at TAB
// and of its content at "|" gives, so a record with a "|" but no TAB, or whose content holds
// no "|", throws the ReadError of that missing field ("List index out of bounds (1)").
// The query must not be empty.
bool RecordMatches(std::string_view record, std::string_view query);

// The positions of the matching records in order, at most `limit` of them. One pass over the
// records' bytes, allocating only for the result; the first record that cannot be read ends
// the search with its ReadError.
std::vector<std::size_t> SearchRecords(const TextList& records, std::string_view query,
                                       std::size_t limit = std::numeric_limits<std::size_t>::max());

}  // namespace kestrova
