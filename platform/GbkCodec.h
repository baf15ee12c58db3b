#pragma once

#include <string>
#include <string_view>

namespace kestrova {

// Conversions between the GBK texts of the program logic and the UTF-8 of the file system,
// the settings file and the toolkit. GB18030 stands in for GBK: it is a superset, so every
// GBK text converts unchanged, and text that only GB18030 can hold (an emoji in a user name)
// still survives a round trip instead of being lost.
//
// Neither direction ever fails: a byte sequence that cannot be converted is replaced and the
// rest of the text goes on. GBK to UTF-8 replaces each unreadable byte with U+FFFD; UTF-8 to
// GBK replaces each broken or unmappable character with "?". Both are linear in the input.
std::string GbkToUtf8(std::string_view gbk);
std::string Utf8ToGbk(std::string_view utf8);

// True when the text is well-formed UTF-8: no stray continuation byte, no overlong form, no
// surrogate, nothing above U+10FFFF, no sequence cut short at the end.
bool IsValidUtf8(std::string_view text);

// Linux file names are UTF-8 bytes, while the logic builds its paths as GBK text; these two
// mark the crossing points so a path is never handed to the system in the wrong encoding.
inline std::string GbkPathToNative(std::string_view gbkPath) {
    return GbkToUtf8(gbkPath);
}
inline std::string NativePathToGbk(std::string_view nativePath) {
    return Utf8ToGbk(nativePath);
}

}  // namespace kestrova
