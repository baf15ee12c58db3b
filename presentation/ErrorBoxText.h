#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace kestrova {

// An error box shows at most this many bytes of its error's text. An error's text may quote
// what a server sent (a whole line that is not a number, say); laying out megabytes of it
// would hold the window for minutes, and a few hundred bytes tell the user as much.
inline constexpr std::size_t kErrorBoxTextLimit = 300;

// The text an error box shows for an error's GBK text: the text itself when it is no longer
// than the limit; otherwise its beginning and its end, each of whole characters and together
// within the limit, joined by "...". Both ends are kept because an error names what failed at
// its start and says why at its end ("'<the line read>' is not a valid integer value"). A
// double-byte character (and a four-byte GB18030 sequence) is never cut in two.
std::string ErrorBoxText(std::string_view text);

}  // namespace kestrova
