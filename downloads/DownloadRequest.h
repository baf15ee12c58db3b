#pragma once

#include <string>
#include <string_view>

#include "downloads/SaveTarget.h"

namespace kestrova {

// The download dialog's request, as PrepareDownload stores it before the dialog is shown.
struct DownloadRequest {
    // The base URL in use + the category's directory + "/"; the file name is appended.
    std::string urlBase;
    // FileStem|Title[|more fields]...: the text ends with the category's suffix.
    std::string nameText;
    // The user's save folder, one trailing separator removed.
    std::string saveFolder;
    // The picture's UploadTime, shown unchanged.
    std::string timeText;
    // Save under the Title instead of the FileStem.
    bool chineseName = false;
};

// Stores the five values; one trailing "\" or "/" of the save folder is removed (see
// MakeSaveTarget for how a GBK character ending in the byte of "\" is kept whole).
DownloadRequest PrepareDownload(std::string_view urlBase, std::string_view nameText,
                                std::string_view saveFolder, std::string_view timeText,
                                bool chineseName);

// What the dialog works out when it is shown. All texts are GBK.
struct ShownDownload {
    std::string FileStem;
    std::string Title;
    std::string nameLabel;  // FileStem + "  " + Title
    std::string timeLabel;  // the time text
    std::string suffix;     // the last four bytes of the name text as passed in
    std::string url;        // URL base + FileStem + suffix
    std::string cacheName;  // FileStem + suffix
    SaveTarget save;        // the save folder and (Title or FileStem) + suffix
};

// The dialog's on-show computation: the name text, trimmed of blanks and control characters
// at both ends, is split at "|" into FileStem and Title; the suffix is taken from the untrimmed
// text, so a CategoryExt of four bytes comes out exactly. A name text shorter than four bytes
// gives itself as the suffix. Throws ReadError ("List index out of bounds (1)") when the name
// text holds no "|", like any other missing field.
ShownDownload CompleteDownloadRequest(const DownloadRequest& request);

}  // namespace kestrova
