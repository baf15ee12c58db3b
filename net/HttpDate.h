#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace kestrova {

// Reads an HTTP date in any of the three forms a recipient must accept ("Sun, 06 Nov 1994
// 08:49:37 GMT", the obsolete "Sunday, 06-Nov-94 08:49:37 GMT" and "Sun Nov  6 08:49:37
// 1994"), as seconds since 1970 UTC; nullopt for anything else. Independent of the locale,
// which the program's window toolkit sets from the desktop's.
std::optional<std::int64_t> ParseHttpDate(std::string_view text);

}  // namespace kestrova
