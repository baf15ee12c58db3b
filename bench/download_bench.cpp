// The queue's download measured from outside: run by bench/download_bench.sh, which starts
// the catalogue server as a process of its own (so its memory is not counted here), fetches
// the same files with curl, and compares.
//
//   download_bench big  <base-url> <dir> <stem> <ext> <save-folder>
//       one queue entry through the queue's job; prints seconds, bytes and the growth of the
//       peak resident memory during the download
//   many <base-url> <dir> <ext> <count> <save-folder>
//       entries F000 .. F<count-1> queued at once and worked off as the window does, the next
//       one started as soon as the previous has ended; prints seconds
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "downloads/DownloadQueue.h"
#include "downloads/QueueJob.h"
#include "net/CurlTransport.h"
#include "tests/support/DownloadFakes.h"

namespace {

using kestrova::DownloadOutcome;
using kestrova::DownloadQueue;
using kestrova::DownloadResult;
using kestrova::QueuedDownload;
using kestrova::QueueJobSettings;
using Clock = std::chrono::steady_clock;

// A value in kB from /proc/self/status ("VmRSS", "VmHWM"); -1 when it cannot be read.
long StatusKb(const std::string& field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(field + ":", 0) == 0) {
            return std::strtol(line.c_str() + field.size() + 1, nullptr, 10);
        }
    }
    return -1;
}

// Resets the peak resident size to the current one, so the peak read afterwards belongs to
// what ran in between.
bool ResetPeakResidentSize() {
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
    return static_cast<bool>(clear.flush());
}

double Seconds(Clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

// One queue tick-and-job cycle until the queue is empty; false when an entry failed.
bool WorkOffQueue(DownloadQueue& queue, kestrova::HttpTransport& transport,
                  const QueueJobSettings& settings) {
    kestrova::testing::FakeFileOpener opener;
    bool allSaved = true;
    while (queue.TimerDownQueueTimer().action == DownloadQueue::TickAction::Start) {
        const QueuedDownload job = kestrova::PlanQueuedDownload(queue.Front(), settings);
        const DownloadResult result = kestrova::RunQueuedDownload(transport, job);
        allSaved = allSaved && result.saved();
        kestrova::FinishQueuedDownload(queue, job, result, false, opener);
    }
    return allSaved;
}

int Big(const std::string& base, const std::string& dir, const std::string& stem,
        const std::string& ext, const std::string& folder) {
    kestrova::CurlTransport transport;
    const QueueJobSettings settings{base, dir, ext, folder, false};
    // A first small transfer loads what libcurl and the codec load once per program, so the
    // figure below is the download's own.
    {
        DownloadQueue warmUp;
        warmUp.Append(DownloadQueue::EntryCaption("warm-up", "x"));
        WorkOffQueue(warmUp, transport, settings);
    }
    const bool peakReset = ResetPeakResidentSize();
    const long before = StatusKb("VmRSS");

    DownloadQueue queue;
    queue.Append(DownloadQueue::EntryCaption(stem, "big picture"));
    const auto start = Clock::now();
    queue.TimerDownQueueTimer();
    const QueuedDownload job = kestrova::PlanQueuedDownload(queue.Front(), settings);
    const DownloadResult result = kestrova::RunQueuedDownload(transport, job);
    const double seconds = Seconds(Clock::now() - start);

    const long peak = StatusKb("VmHWM");
    std::printf("seconds=%.3f bytes=%zu saved=%d rss_before_kb=%ld peak_kb=%ld growth_kb=%ld%s\n",
                seconds, result.bytes, result.saved() ? 1 : 0, before, peak, peak - before,
                peakReset ? "" : " (peak not reset: growth is an upper bound)");
    return result.saved() ? 0 : 1;
}

int Many(const std::string& base, const std::string& dir, const std::string& ext, int count,
         const std::string& folder) {
    kestrova::CurlTransport transport;
    const QueueJobSettings settings{base, dir, ext, folder, false};
    DownloadQueue queue;
    for (int i = 0; i < count; ++i) {
        char stem[16];
        std::snprintf(stem, sizeof stem, "F%03d", i);
        queue.Append(DownloadQueue::EntryCaption(stem, "small picture"));
    }
    const auto start = Clock::now();
    const bool allSaved = WorkOffQueue(queue, transport, settings);
    std::printf("seconds=%.3f files=%d saved=%d\n", Seconds(Clock::now() - start), count,
                allSaved ? 1 : 0);
    return allSaved ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "big" && argc == 7) {
        return Big(argv[2], argv[3], argv[4], argv[5], argv[6]);
    }
    if (mode == "many" && argc == 7) {
        return Many(argv[2], argv[3], argv[4], std::atoi(argv[5]), argv[6]);
    }
    std::fprintf(stderr,
                 "usage: download_bench big <base-url> <dir> <stem> <ext> <save-folder>\n"
                 "       download_bench many <base-url> <dir> <ext> <count> <save-folder>\n");
    return 2;
}
