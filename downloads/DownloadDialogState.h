#pragma once

#include <functional>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>

#include "downloads/DownloadRequest.h"
#include "downloads/DownloadToFile.h"
#include "downloads/Ports.h"
#include "downloads/ProgressBarScale.h"
#include "net/HttpTransport.h"
#include "platform/Ports.h"

namespace kestrova {

// What the download dialog needs from outside.
struct DownloadDialogPorts {
    HttpTransport& transport;
    MessagePort& messages;  // the replace question
    FileOpenPort& opener;   // opening the cached copy
    // Feeds the dialog's progress bar as the transfer goes. Called on the thread that runs
    // the transfer; the bar is not reset at the end.
    std::function<void(const ProgressBarLook&)> progress;
};

// The download dialog "图片下载" without widgets: its request, what it shows, and its three
// buttons. The window creates it, calls PrepareDownload, shows it (FormShow), forwards the
// button clicks, and closes once CloseRequested() is true. It reports nothing back: the caller
// marks the picture whatever happened.
class DownloadDialogState {
  public:
    explicit DownloadDialogState(DownloadDialogPorts ports);

    // pictureByteLimit: the largest picture the dialog takes (the setting "PictureByteLimit").
    void PrepareDownload(std::string_view urlBase, std::string_view nameText,
                         std::string_view saveFolder, std::string_view timeText, bool chineseName,
                         std::size_t pictureByteLimit = kPictureByteLimit);

    // Completes the request and fills the two labels. Throws ReadError when the name text has
    // no Title field (the error convention ends the show handler).
    void FormShow();

    // "打开(&O)": the cached copy (cache folder + "/" + FileStem + suffix) is deleted,
    // downloaded anew, and opened with the default application when the download produced it.
    // cacheFolder is ShellFolderPath("Cache"); an empty one (none could be made) downloads
    // and opens nothing.
    void BtnOpenClick(std::string_view cacheFolder);
    // "保存(&S)": downloads into the save folder; an existing file is replaced only when the
    // user answers Yes to "<path>已存在。\n要替换它吗?".
    void BtnSaveClick();
    // "取消(&C)", and the dialog's close button: downloads nothing, and stops a download that
    // is running at once (the window delivers the click while it waits for the transfer), so
    // that no file and no partial file is left.
    void BtnCancelClick();

    // ---- State read by the window ----
    std::string LblName;  // FileStem + "  " + Title
    std::string LblTime;  // the time text
    // Both action buttons go off for good once an action starts: the dialog downloads once.
    bool BtnOpenEnabled = true;
    bool BtnSaveEnabled = true;
    bool CloseRequested() const { return closeRequested_; }

    const DownloadRequest& Request() const { return request_; }
    // Set by FormShow.
    const std::optional<ShownDownload>& Shown() const { return shown_; }
    // The outcome of the dialog's download, if one ran (for logs and tests).
    const std::optional<DownloadResult>& LastResult() const { return lastResult_; }

  private:
    // Turns both action buttons off; false when an action has started already.
    bool StartAction();
    void Download(const std::string& url, const SaveTarget& target);

    DownloadDialogPorts ports_;
    DownloadRequest request_;
    std::size_t pictureByteLimit_ = kPictureByteLimit;
    std::optional<ShownDownload> shown_;
    std::optional<DownloadResult> lastResult_;
    bool closeRequested_ = false;
    // Cancel's stop for the dialog's one download; may be asked from any thread.
    std::stop_source stop_;
};

// "<path>已存在。\n要替换它吗?", GBK.
std::string ReplaceQuestion(std::string_view pathText);

}  // namespace kestrova
