#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <optional>
#include <stop_token>
#include <string>

#include "downloads/SaveTarget.h"
#include "net/HttpTransport.h"

namespace kestrova {

// Bytes received so far and the size the response announced (0 when it announced none).
// Called on the thread that runs the transfer, as data arrives.
using DownloadProgress = std::function<void(std::size_t received, std::size_t total)>;

// The most bytes a picture may have. A real sheet takes a few megabytes at most; the bound is
// there so that a broken or hostile server cannot fill the save folder's disk with an endless
// body, and is far enough above any sheet never to refuse one.
inline constexpr std::size_t kPictureByteLimit = std::size_t{1} << 30;  // 1 GiB

struct DownloadOptions {
    // Time without any received byte after which the transfer fails; none leaves the
    // transport's own bound in force.
    std::optional<std::chrono::milliseconds> readTimeout;
    DownloadProgress progress;
    // A stop request abandons the transfer at the next received chunk; nothing is left behind.
    std::stop_token stop;
    // A body announced longer than this is refused before any of it is written, and one that
    // grows past it is stopped there; either way nothing is left behind. 0: no bound.
    std::size_t byteLimit = kPictureByteLimit;
};

// How a download ended. Only Saved leaves a file; every other outcome leaves the target as it
// was (an older file of the same name stays intact) and no temporary file behind.
enum class DownloadOutcome {
    Saved,        // a complete 200 response replaced the target
    UnsafeName,   // the name would leave its folder: nothing was fetched
    NoFolder,     // the folder is not usable or cannot take a file: nothing was fetched
    NoResponse,   // no connection, a read time-out, or a body that broke off
    NotOk,        // the server answered with a code other than 200
    WriteFailed,  // the file could not be written (a full disk, a folder removed meanwhile)
    TooLarge,     // the body was announced or grew longer than the bound
    Cancelled,    // the stop token was triggered
};

struct DownloadResult {
    DownloadOutcome outcome = DownloadOutcome::NoResponse;
    int status = 0;         // the response code, 0 when no complete response arrived
    std::size_t bytes = 0;  // body bytes received

    bool saved() const { return outcome == DownloadOutcome::Saved; }
};

// The single download of the dialog and the queue: GETs the URL with the given client and
// streams the body into a temporary file in the target's folder, which replaces the target
// only after a complete 200 response. The temporary is AtomicFileWriter's hidden
// ".<name>.XXXXXX.kestrova-part"; one left by a killed program goes at the next start. A name that
// would leave its folder, or a folder that cannot take the file, ends the attempt before anything
// is fetched. Never throws for a network or file failure, and shows nothing: downloads fail
// silently, and the outcome is for the caller's logs and tests.
DownloadResult DownloadToFile(HttpClient& client, const std::string& url, const SaveTarget& target,
                              const DownloadOptions& options = {});

}  // namespace kestrova
