#pragma once

#include <chrono>
#include <stop_token>
#include <string>
#include <string_view>

#include "core/Catalogue.h"
#include "downloads/DownloadQueue.h"
#include "downloads/DownloadToFile.h"
#include "downloads/Ports.h"
#include "downloads/SaveTarget.h"
#include "net/HttpTransport.h"

namespace kestrova {

// A queue transfer fails after this long without a received byte.
inline constexpr std::chrono::milliseconds kQueueReadTimeout{15000};

// What the queue's job reads from the window when an entry's download starts, on the GUI
// thread: the check boxes and the current category are read at that moment, never copied
// earlier, so a category switch while entries wait applies to them.
struct QueueJobSettings {
    std::string baseUrl;                               // ServerTable[ServerIndex]
    std::string categoryDir;                           // CategoryDir[CurrentCategory]
    std::string categoryExt;                           // CategoryExt[CurrentCategory]
    std::string saveFolder;                            // the text of EdtSavePath
    bool chineseName = false;                          // ChkChinese ("中文名下载")
    std::size_t pictureByteLimit = kPictureByteLimit;  // the setting "PictureByteLimit"
};

// The settings for the current category of the catalogue. Throws ReadError when
// CurrentCategory names no category.
QueueJobSettings ReadQueueJobSettings(const Catalogue& catalogue, std::string_view baseUrl,
                                      std::string_view saveFolder, bool chineseName);

// One entry's download, worked out on the GUI thread and handed to the worker: it holds
// copies only, so the worker shares nothing with the window.
struct QueuedDownload {
    std::string caption;
    std::string url;    // base URL + directory + "/" + FileStem + suffix
    SaveTarget target;  // save folder, (FileStem, or the caption without spaces) + suffix
    std::size_t byteLimit = kPictureByteLimit;  // the largest picture taken
};

// The caption's FileStem is its text before the first space (the whole caption when it has
// none); its Chinese stem is the whole caption with every space removed, i.e. the FileStem
// directly followed by the Title without its spaces.
QueuedDownload PlanQueuedDownload(std::string_view caption, const QueueJobSettings& settings);

// The worker's part: one streamed download with a client of its own and the queue's read
// time-out. Safe to run on any thread. A stop request (the window closing) abandons the
// transfer at its next chunk and leaves no partial file.
DownloadResult RunQueuedDownload(HttpTransport& transport, const QueuedDownload& job,
                                 const DownloadProgress& progress = {}, std::stop_token stop = {});

// The job's end, back on the GUI thread: a saved file is opened when "下载后自动打开"
// (ChkAutoOpen, read now) is ticked; then the entry is removed and QueueCurrent cleared,
// whatever the outcome. Returns the mark the entry remembered. The window then sets its
// progress bar's position to 0, and gives a failed entry's cell its mark back.
std::optional<QueuedMark> FinishQueuedDownload(DownloadQueue& queue, const QueuedDownload& job,
                                               const DownloadResult& result, bool autoOpen,
                                               FileOpenPort& opener);

}  // namespace kestrova
