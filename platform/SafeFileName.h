#pragma once

#include <string_view>

namespace kestrova {

// True only for a plain file name that stays in its folder when a downloaded picture is saved
// under it. The names are built from server text, so this is the guard against a name like
// "../../.bashrc": it must not be empty, "." or "..", and must not hold a "/" or "\", a NUL
// or any other control character.
//
// The name is GBK, where the second byte of a Chinese character may be 0x5C, the byte of
// "\": such a character is part of the name, not a separator, so separators are looked for
// only among single-byte characters. What finally counts is the UTF-8 name the file system
// will see, which is checked too: a broken GBK pair is converted as a replacement character
// followed by its second byte read again on its own, and that byte must not be a "/".
bool IsSafeFileName(std::string_view gbkName);

}  // namespace kestrova
