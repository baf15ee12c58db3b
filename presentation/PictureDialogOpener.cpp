/*
 * Builds the dialog's request from the current category's directory and suffix and from settings
 * read once at the click, then shows the modal dialog with timer ticks allowed to run.
 */
#include "presentation/PictureDialogOpener.h"

namespace kestrova {

void PictureDialogOpener::Open(std::string_view stemAndTitle, std::string_view uploadTime) const {
    const std::size_t category = catalogue_.CheckCategory(catalogue_.CurrentCategory);
    const Settings now = settings_();
    DownloadDialogRequest request;
    request.urlBase = now.baseUrl + catalogue_.CategoryDir[category] + "/";
    request.nameText = std::string(stemAndTitle) + "|" + catalogue_.CategoryExt[category];
    request.saveFolder = now.saveFolder;
    request.timeText = uploadTime;
    request.chineseName = now.chineseName;
    request.pictureByteLimit = now.pictureByteLimit;
    // Held for the dialog's whole modal run and released when it returns.
    const EventGuard::TicksMayRun pollMayRun(guard_);
    dialog_.ShowDownloadDialog(request);
}

}  // namespace kestrova
