// The names a download is saved under come from server text: a stem, a title, a category's
// suffix, a queue entry's caption. Whatever they hold, a name the naming rule accepts is
// written as exactly one file directly inside the save folder, through the real download
// with its real path joining; a name it refuses writes nothing at all.
//
// Input: one byte of choices (the dialog's or the queue's naming, Chinese names or not, which
// trailing separator the user's folder text carries), then the parts name text (FileStem|Title
// for the dialog, a caption for the queue) and suffix, cut at the record separator.
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "downloads/DownloadRequest.h"
#include "downloads/DownloadToFile.h"
#include "downloads/QueueJob.h"
#include "downloads/SaveTarget.h"
#include "net/HttpTransport.h"
#include "platform/GbkCodec.h"
#include "platform/ReadError.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {

using kestrova::fuzz::Require;

// Answers every request with a small picture.
class PictureClient : public kestrova::HttpClient {
  public:
    kestrova::HttpResponse Get(const kestrova::HttpRequest& request) override {
        static constexpr std::string_view kPicture = "GIF89a";
        if (request.sink) {
            request.sink(kPicture.data(), kPicture.size());
        }
        return {200, true, request.sink ? std::string() : std::string(kPicture), {}, false};
    }
};

std::vector<std::filesystem::path> Entries(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> entries;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        entries.push_back(entry.path());
    }
    return entries;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    kestrova::fuzz::FuzzInput input(data, size);
    const std::uint8_t choices = input.TakeChoices();
    const std::string_view nameText = input.NextPart();
    const std::string_view suffix = input.NextPart();
    static constexpr std::string_view kFolderEnds[] = {"", "/", "\\", ""};
    const std::string_view folderEnd = kFolderEnds[(choices >> 2) & 3];
    const bool chinese = (choices & 1) != 0;

    // The save folder sits one level down in the private folder, so that a name that got out
    // of it would show up beside it.
    const std::filesystem::path outer = kestrova::fuzz::PrivateFolder();
    const std::filesystem::path folder = outer / "save";
    std::filesystem::create_directories(folder);
    const std::string folderText =
        kestrova::NativePathToGbk(folder.string()) + std::string(folderEnd);

    kestrova::SaveTarget target;
    if ((choices & 2) != 0) {
        kestrova::QueueJobSettings settings{"http://h/", "dir", std::string(suffix), folderText,
                                            chinese};
        target = kestrova::PlanQueuedDownload(nameText, settings).target;
    } else {
        const kestrova::DownloadRequest request = kestrova::PrepareDownload(
            "http://h/dir/", std::string(nameText) + std::string(suffix), folderText, "t", chinese);
        try {
            target = kestrova::CompleteDownloadRequest(request).save;
        } catch (const kestrova::ReadError&) {
            return 0;  // a name text without "|" ends the dialog before anything is saved
        }
    }

    PictureClient client;
    const kestrova::DownloadResult result = kestrova::DownloadToFile(client, "http://h/x", target);
    const std::vector<std::filesystem::path> saved = Entries(folder);
    const std::vector<std::filesystem::path> beside = Entries(outer);
    Require(beside.size() == 1 && beside.front() == folder, "nothing is written beside the folder");
    if (!kestrova::IsSavableName(target.name)) {
        Require(result.outcome == kestrova::DownloadOutcome::UnsafeName && saved.empty(),
                "a refused name writes nothing");
        return 0;
    }
    const std::string native = kestrova::GbkPathToNative(target.name);
    if (native.size() > 255) {
        Require(!result.saved() && saved.empty(), "a name too long for the system saves nothing");
        return 0;
    }
    Require(result.saved(), "an accepted name that the system can hold is saved");
    Require(saved.size() == 1 && saved.front().filename() == native,
            "an accepted name is one file directly inside the folder");
    std::filesystem::remove(saved.front());
    return 0;
}
