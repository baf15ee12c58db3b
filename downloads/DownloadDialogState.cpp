#include "downloads/DownloadDialogState.h"

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <utility>

#include "downloads/ProgressThrottle.h"

namespace kestrova {
namespace {

// 已存在。
constexpr std::string_view kExistsTail = "\xD2\xD1\xB4\xE6\xD4\xDA\xA1\xA3";
// 要替换它吗?
constexpr std::string_view kReplaceAsk = "\xD2\xAA\xCC\xE6\xBB\xBB\xCB\xFC\xC2\xF0?";

bool FileExists(const std::string& nativePath) {
    std::error_code ignored;
    return std::filesystem::is_regular_file(nativePath, ignored);
}

}  // namespace

std::string ReplaceQuestion(std::string_view pathText) {
    std::string question(pathText);
    question += kExistsTail;
    question += '\n';
    question += kReplaceAsk;
    return question;
}

DownloadDialogState::DownloadDialogState(DownloadDialogPorts ports) : ports_(std::move(ports)) {}

void DownloadDialogState::PrepareDownload(std::string_view urlBase, std::string_view nameText,
                                          std::string_view saveFolder, std::string_view timeText,
                                          bool chineseName, std::size_t pictureByteLimit) {
    request_ = kestrova::PrepareDownload(urlBase, nameText, saveFolder, timeText, chineseName);
    pictureByteLimit_ = pictureByteLimit;
}

void DownloadDialogState::FormShow() {
    shown_ = CompleteDownloadRequest(request_);
    LblName = shown_->nameLabel;
    LblTime = shown_->timeLabel;
}

bool DownloadDialogState::StartAction() {
    const bool first = BtnOpenEnabled && BtnSaveEnabled;
    BtnOpenEnabled = false;
    BtnSaveEnabled = false;
    return first && shown_.has_value();
}

void DownloadDialogState::Download(const std::string& url, const SaveTarget& target) {
    // One client for the dialog's one download, released with it.
    const std::unique_ptr<HttpClient> client = ports_.transport.NewClient();
    DownloadOptions options;
    if (ports_.progress) {
        // Throttled like the queue's bar: a chunk's report is a GUI event, and a large or
        // length-less file would otherwise post one per chunk.
        options.progress = [report = ports_.progress, throttle = ProgressThrottle()](
                               std::size_t received, std::size_t total) mutable {
            if (throttle.ShouldShow(std::chrono::steady_clock::now(), received, total)) {
                report(ScaleProgress(received, total));
            }
        };
    }
    options.stop = stop_.get_token();
    options.byteLimit = pictureByteLimit_;
    lastResult_ = DownloadToFile(*client, url, target, options);
}

void DownloadDialogState::BtnOpenClick(std::string_view cacheFolder) {
    if (StartAction() && !cacheFolder.empty()) {
        const SaveTarget cached = MakeSaveTarget(cacheFolder, shown_->cacheName);
        // The old copy goes first, so a failed download opens nothing rather than a stale
        // picture. A name that would leave the cache folder deletes nothing either.
        if (IsSavableName(cached.name) && IsUsableFolder(cached.folder)) {
            unlink(cached.NativePath().c_str());
            Download(shown_->url, cached);
            // Only a file that is there is handed to the opener, so a failed download shows
            // nothing, not the desktop's complaint about a missing file.
            if (lastResult_->saved()) {
                ports_.opener.OpenWithDefaultApplication(cached.NativePath());
            }
        }
    }
    closeRequested_ = true;
}

void DownloadDialogState::BtnSaveClick() {
    if (StartAction()) {
        const SaveTarget& target = shown_->save;
        // A name that would leave the folder is never written, so there is nothing to ask
        // about: asking would name a file outside the save folder.
        if (IsSavableName(target.name)) {
            if (!FileExists(target.NativePath()) ||
                ports_.messages.AskYesNo(ReplaceQuestion(target.PathText()))) {
                Download(shown_->url, target);
            }
        }
    }
    closeRequested_ = true;
}

void DownloadDialogState::BtnCancelClick() {
    stop_.request_stop();
    closeRequested_ = true;
}

}  // namespace kestrova
