#include "downloads/DownloadToFile.h"

#include "platform/AtomicFile.h"

namespace kestrova {

DownloadResult DownloadToFile(HttpClient& client, const std::string& url, const SaveTarget& target,
                              const DownloadOptions& options) {
    DownloadResult result;
    if (!IsSavableName(target.name)) {
        result.outcome = DownloadOutcome::UnsafeName;
        return result;
    }
    if (!IsUsableFolder(target.folder)) {
        result.outcome = DownloadOutcome::NoFolder;
        return result;
    }
    if (options.stop.stop_requested()) {
        result.outcome = DownloadOutcome::Cancelled;
        return result;
    }
    // The temporary file is made before the request, so a folder that is gone costs no
    // transfer. Leaving this scope without a commit removes it.
    AtomicFileWriter file(target.NativePath());
    if (!file.Open()) {
        result.outcome = DownloadOutcome::NoFolder;
        return result;
    }

    bool writeFailed = false;
    bool cancelled = false;
    HttpRequest request;
    request.url = url;
    request.readTimeout = options.readTimeout;
    request.progress = options.progress;
    request.cancelled = [&] { return options.stop.stop_requested(); };
    request.bodyLimit = options.byteLimit;
    // Every chunk goes straight to the temporary file, whatever the status: the status is only
    // known for sure once the transfer has ended, and a body that is not a complete 200 is
    // thrown away with the temporary file.
    request.sink = [&](const char* data, std::size_t size) {
        if (options.stop.stop_requested()) {
            cancelled = true;
            return false;
        }
        result.bytes += size;
        if (!file.Write(data, size)) {
            writeFailed = true;
            return false;
        }
        return true;
    };

    const HttpResponse response = client.Get(request);
    result.status = response.status;
    // A stop that came after the last chunk still counts: a closing program keeps nothing
    // it did not finish before the stop.
    if (cancelled || options.stop.stop_requested()) {
        result.outcome = DownloadOutcome::Cancelled;
        // The order decides: a write fault counts before the response's, a commit's after.
        // NOLINTNEXTLINE(bugprone-branch-clone): the two WriteFailed branches are two steps
    } else if (writeFailed) {
        result.outcome = DownloadOutcome::WriteFailed;
    } else if (response.overLimit) {
        result.outcome = DownloadOutcome::TooLarge;
    } else if (response.status == 0 || !response.complete) {
        result.outcome = DownloadOutcome::NoResponse;
    } else if (response.status != 200) {
        result.outcome = DownloadOutcome::NotOk;
    } else if (!file.Commit()) {
        result.outcome = DownloadOutcome::WriteFailed;
    } else {
        result.outcome = DownloadOutcome::Saved;
    }
    return result;
}

}  // namespace kestrova
