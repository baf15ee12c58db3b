#pragma once

#include <cstdint>
#include <string_view>

#include "platform/TextList.h"

namespace kestrova {

// Turns a fetched document body into lines. A line ends at CR LF, a lone CR or a lone LF; a
// break at the very end adds no empty line; a NUL byte ends the text; an empty body gives no
// lines. Nothing is trimmed. Linear in the body.
TextList ReadLines(std::string_view body);

// Cuts a text at every occurrence of the separator, comparing bytes: k occurrences give k + 1
// fields, empty ones included, nothing trimmed. Never empty. An empty separator gives the
// whole text as one field. Linear in the text.
TextList SplitText(std::string_view text, std::string_view separator);

// Reads a text as a 32-bit decimal integer: an optional sign and at least one digit, nothing
// else. Throws ReadError("'text' is not a valid integer value") otherwise.
std::int32_t ToInt(std::string_view text);

}  // namespace kestrova
