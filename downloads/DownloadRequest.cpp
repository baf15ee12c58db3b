/*
 * Stores the dialog's request and, when the dialog is shown, derives the labels, URL, cache name
 * and save target from the name text split at "|". The suffix comes from the untrimmed text's last
 * four bytes, separately from the trimmed text that is split.
 */
#include "downloads/DownloadRequest.h"

#include "core/CellRecord.h"
#include "platform/TextRecords.h"

namespace kestrova {
namespace {

constexpr std::size_t kSuffixBytes = 4;

// Blanks and control characters: every byte up to the space. GBK bytes are all above it, so a
// Chinese character at either end is never cut.
bool IsTrimmed(char c) {
    return static_cast<unsigned char>(c) <= ' ';
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsTrimmed(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsTrimmed(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

std::string_view LastBytes(std::string_view text, std::size_t count) {
    // Example: "p01|Sky|.png" with count 4 gives ".png"; a two-byte text "ab" is returned whole.
    return text.size() <= count ? text : text.substr(text.size() - count);
}

}  // namespace

DownloadRequest PrepareDownload(std::string_view urlBase, std::string_view nameText,
                                std::string_view saveFolder, std::string_view timeText,
                                bool chineseName) {
    // MakeSaveTarget gets an empty name here only so that its folder, with the trailing separator
    // removed, can be kept.
    return DownloadRequest{std::string(urlBase), std::string(nameText),
                           MakeSaveTarget(saveFolder, "").folder, std::string(timeText),
                           chineseName};
}

ShownDownload CompleteDownloadRequest(const DownloadRequest& request) {
    const TextList fields = SplitText(Trim(request.nameText), "|");
    ShownDownload shown;
    // A name text without "|" splits into one field, so fields.at(1) is where it fails.
    shown.FileStem = fields.at(0);
    shown.Title = fields.at(1);
    shown.nameLabel = RowCaption(shown.FileStem, shown.Title);
    shown.timeLabel = request.timeText;
    // Example: "p01|Sky|.png" gives FileStem "p01", Title "Sky" and suffix ".png", so the url is
    // urlBase + "p01.png".
    shown.suffix = LastBytes(request.nameText, kSuffixBytes);
    shown.url = request.urlBase + shown.FileStem + shown.suffix;
    shown.cacheName = shown.FileStem + shown.suffix;
    // A reference into shown, which outlives its use on the next line.
    const std::string& savedName = request.chineseName ? shown.Title : shown.FileStem;
    shown.save = SaveTarget{request.saveFolder, savedName + shown.suffix};
    return shown;
}

}  // namespace kestrova
