/*
 * Handles the save folder view's events: a double click hands the selected path to the opener
 * port, the Delete key removes the selected file after a Yes from the message port, and a rename
 * is accepted only when the typed UTF-8 name, converted to GBK, passes the file-name check.
 */
#include "presentation/SaveFolderPanel.h"

#include <filesystem>
#include <system_error>

#include "core/Texts.h"
#include "platform/GbkCodec.h"
#include "platform/SafeFileName.h"

namespace kestrova {

void SaveFolderPanel::FileViewDblClick(const std::optional<std::string>& selectedFile) {
    if (selectedFile) {
        opener_.OpenWithDefaultApplication(*selectedFile);
    }
}

void SaveFolderPanel::FileViewKeyDown(int key, const std::optional<std::string>& selectedFile) {
    if (key != kDeleteKey || !selectedFile) {
        return;
    }
    if (!messages_.AskYesNo(texts::kDeleteFileQuestion)) {
        return;
    }
    std::error_code ignored;  // a file that cannot be deleted stays, without a message
    std::filesystem::remove(*selectedFile, ignored);
}

bool SaveFolderPanel::FileViewRenameAllowed(std::string_view newNameUtf8) {
    // The UTF-8 check comes first, so the && short-circuit keeps invalid input from ever reaching
    // Utf8ToGbk.
    return IsValidUtf8(newNameUtf8) && IsSafeFileName(Utf8ToGbk(newNameUtf8));
}

}  // namespace kestrova
