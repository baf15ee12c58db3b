/*
 * Carries one queue entry from plan to end. Settings are read from the catalogue on the GUI
 * thread, and PlanQueuedDownload turns them and the caption into a URL and a save target.
 * RunQueuedDownload then performs the transfer on the worker with a fresh client.
 * FinishQueuedDownload, back on the GUI thread, may open the saved file and removes the front
 * entry. The plan holds copies, so the worker needs nothing else from the window.
 */
#include "downloads/QueueJob.h"

#include <memory>

namespace kestrova {

QueueJobSettings ReadQueueJobSettings(const Catalogue& catalogue, std::string_view baseUrl,
                                      std::string_view saveFolder, bool chineseName) {
    // The one index CheckCategory returns picks both the directory and the suffix, so they always
    // belong to the same category.
    const std::size_t category = catalogue.CheckCategory(catalogue.CurrentCategory);
    return QueueJobSettings{std::string(baseUrl), catalogue.CategoryDir[category],
                            catalogue.CategoryExt[category], std::string(saveFolder), chineseName};
}

QueuedDownload PlanQueuedDownload(std::string_view caption, const QueueJobSettings& settings) {
    const std::string_view stem = caption.substr(0, caption.find(' '));
    std::string chineseStem;
    chineseStem.reserve(caption.size());
    for (const char c : caption) {
        if (c != ' ') {
            chineseStem += c;
        }
    }
    // The URL always uses the FileStem; only the saved name follows the check box. For example,
    // the caption "ab cd e" asks for "ab" + suffix and, with chineseName, saves "abcde" + suffix.
    const std::string& savedStem = settings.chineseName ? chineseStem : std::string(stem);

    QueuedDownload job;
    job.caption = caption;
    job.url =
        settings.baseUrl + settings.categoryDir + "/" + std::string(stem) + settings.categoryExt;
    job.target = MakeSaveTarget(settings.saveFolder, savedStem + settings.categoryExt);
    job.byteLimit = settings.pictureByteLimit;
    return job;
}

DownloadResult RunQueuedDownload(HttpTransport& transport, const QueuedDownload& job,
                                 const DownloadProgress& progress, std::stop_token stop) {
    const std::unique_ptr<HttpClient> client = transport.NewClient();
    DownloadOptions options;
    options.readTimeout = kQueueReadTimeout;
    options.byteLimit = job.byteLimit;
    options.progress = progress;
    options.stop = std::move(stop);
    return DownloadToFile(*client, job.url, job.target, options);
}

std::optional<QueuedMark> FinishQueuedDownload(DownloadQueue& queue, const QueuedDownload& job,
                                               const DownloadResult& result, bool autoOpen,
                                               FileOpenPort& opener) {
    // FinishFront runs on every outcome, including a failure or a stop; only opening the file
    // waits for a saved one.
    if (result.saved() && autoOpen) {
        opener.OpenWithDefaultApplication(job.target.NativePath());
    }
    return queue.FinishFront();
}

}  // namespace kestrova
