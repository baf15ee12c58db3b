#pragma once

#include <string>
#include <string_view>

namespace kestrova {

// Where a downloaded picture goes: a folder and a plain file name in it, both GBK texts as
// the logic builds them. The two stay apart so that the name can be judged on its own: it
// comes from server text (a FileStem or a Title) and must never reach outside its folder.
//
// The folder and the name are joined with "/", this platform's folder separator. Nothing in
// either is replaced or escaped.
struct SaveTarget {
    std::string folder;  // GBK, without the one trailing separator the user's text may carry
    std::string name;    // GBK

    // folder + "/" + name, as the user sees it (the replace question shows it).
    std::string PathText() const;
    // The same path as the file system takes it (UTF-8).
    std::string NativePath() const;
};

// The target for a folder as the user's text holds it: one trailing "\" or "/" is removed,
// so "/a/b/" and "/a/b" give the same path. A GBK character whose second byte is the byte of
// "\" is part of the folder's last name, not a separator, and stays whole.
SaveTarget MakeSaveTarget(std::string_view folder, std::string_view name);

// True when the name, as it will stand on disk once converted to UTF-8, names a file directly
// inside its folder: not empty, not "." or "..", no "/" or "\" (a GBK character whose second
// byte is 0x5C is not one), no ":", no control character. Anything else is never written.
bool IsSavableName(std::string_view gbkName);

// True when the folder can take a download: an absolute path. An empty folder (no save folder
// could be found) would otherwise join to a file in the root folder, and a relative one would
// land wherever the program happened to be started.
bool IsUsableFolder(std::string_view gbkFolder);

}  // namespace kestrova
