#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "downloads/Ports.h"
#include "platform/Ports.h"

namespace kestrova {

// The software tab's view of the save folder: opening a file with a double click, deleting it
// with the Delete key, renaming it in place. The folder itself is the session's; the view
// lists and follows it on its own. Paths here are native: the view hands them over as the file
// system names them, byte for byte, UTF-8 or not.
class SaveFolderPanel {
  public:
    SaveFolderPanel(MessagePort& messages, FileOpenPort& opener)
        : messages_(messages), opener_(opener) {}

    // The selected file, or nothing: opened with the desktop's default application; a file
    // that cannot be opened gives no message of ours.
    void FileViewDblClick(const std::optional<std::string>& selectedFile);
    static constexpr int kDeleteKey = 46;
    // Delete, whatever the modifiers, on a selected file: "确实要删除此文件吗？", and on Yes the
    // file (a link itself, never its target) is removed at once, not to a trash; a failure is
    // silent. Every key goes on to the view.
    void FileViewKeyDown(int key, const std::optional<std::string>& selectedFile);
    // A name typed in place is taken only as a plain name in the same folder: no separator,
    // not "." or "..", no control character.
    static bool FileViewRenameAllowed(std::string_view newNameUtf8);

  private:
    MessagePort& messages_;
    FileOpenPort& opener_;
};

}  // namespace kestrova
