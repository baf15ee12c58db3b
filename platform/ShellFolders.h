#pragma once

#include <string>
#include <string_view>

namespace kestrova {

// The folders the program offers or uses, by the names the rest of the program asks for:
//
//   "Desktop"   the user's desktop folder (XDG_DESKTOP_DIR in user-dirs.dirs, else ~/Desktop)
//   "Personal"  the user's documents folder (XDG_DOCUMENTS_DIR, else ~/Documents)
//   "Cache"     the program's own cache folder ($XDG_CACHE_HOME/kestrova, else
//               ~/.cache/kestrova), created on the first ask
//
// The result is a GBK path without a trailing "/". It is "" for any other name, when the
// home folder cannot be determined, or when the cache folder cannot be created. Desktop and
// Personal are reported even when the folder does not exist yet: whether to fall back is the
// caller's choice (see DirectoryExists).
std::string ShellFolderPath(std::string_view name);

// True when the GBK path names an existing folder (a symbolic link to one counts).
bool DirectoryExists(std::string_view gbkPath);

// The native (UTF-8) home folder: $HOME, else the password database's entry; "" if neither.
std::string HomeFolder();

// The native XDG base folder named by the variable (e.g. "XDG_CONFIG_HOME"), else the
// fallback below the home folder (e.g. ".config"). The base directory rules ignore a relative
// value, so a stray "XDG_CONFIG_HOME=foo" cannot scatter files into the working folder.
// "" when there is no home folder to fall back to.
std::string XdgBaseFolder(const char* variable, std::string_view fallbackBelowHome);

}  // namespace kestrova
