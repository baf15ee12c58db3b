// Start-up figures of the client, each a ratio against a baseline measured in the same run,
// the configurations taking turns run by run so that they share the machine's mood:
//   1. launch to the window shown with its grid filled (sample catalogue on loopback, web
//      pages on), against launch to shown of a bare Qt Widgets window (target <= 3);
//   2. launch to the first request with the web pages on, against the same program with them
//      off (KESTROVA_BENCH_NO_WEB_PAGES) (target <= 1.2);
//   3. resident memory of the client after start, pages on and off, and of the web engine's
//      helper processes apart.
// The catalogue server runs inside this program and notes when each request arrives; the
// programs note when they have been painted (KESTROVA_STARTUP_TRACE). Times are
// CLOCK_MONOTONIC, the same clock in every process.
//
// Usage: startup_bench CLIENT BARE_WINDOW SAMPLE_DIR [RUNS] [SETTLE_MS]
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "bench/BenchStats.h"
#include "tests/support/SpawnedProgram.h"
#include "tools/catalogue-server/CatalogueServer.h"

namespace {

namespace fs = std::filesystem;
using kestrova::bench::Median;

std::int64_t NowNs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<std::int64_t>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

double Ms(std::int64_t ns) {
    return static_cast<double>(ns) / 1e6;
}

// Requests as they arrive at the server, with their time.
class ArrivalLog {
  public:
    void Note(const std::string& path) {
        const std::lock_guard lock(mutex_);
        arrivals_.push_back({NowNs(), path});
    }
    // The first arrival at or after `since` whose path contains `part` ("" for any).
    std::optional<std::int64_t> First(std::int64_t since, const std::string& part = "") const {
        const std::lock_guard lock(mutex_);
        for (const auto& [at, path] : arrivals_) {
            if (at >= since && path.find(part) != std::string::npos) {
                return at;
            }
        }
        return std::nullopt;
    }

  private:
    mutable std::mutex mutex_;
    std::vector<std::pair<std::int64_t, std::string>> arrivals_;
};

std::optional<std::int64_t> Milestone(const fs::path& trace, const std::string& name) {
    std::ifstream in(trace);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string milestone;
        std::int64_t at = 0;
        if (fields >> milestone >> at && milestone == name) {
            return at;
        }
    }
    return std::nullopt;
}

// Resident and proportional set sizes in KiB (smaps_rollup); zeros when the process is gone.
struct Memory {
    double rssKib = 0;
    double pssKib = 0;
};
Memory MemoryOf(pid_t pid) {
    Memory memory;
    // The first line names the address range rolled up; then "Rss:  1234 kB" and the like.
    std::ifstream in("/proc/" + std::to_string(pid) + "/smaps_rollup");
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string key;
        double value = 0;
        if (!(fields >> key >> value)) {
            continue;
        }
        if (key == "Rss:") {
            memory.rssKib = value;
        } else if (key == "Pss:") {
            memory.pssKib = value;
        }
    }
    return memory;
}

std::vector<pid_t> Descendants(pid_t root) {
    std::map<pid_t, pid_t> parents;
    for (const auto& entry : fs::directory_iterator("/proc")) {
        const std::string name = entry.path().filename().string();
        if (name.find_first_not_of("0123456789") != std::string::npos) {
            continue;
        }
        std::ifstream stat(entry.path() / "stat");
        std::string all((std::istreambuf_iterator<char>(stat)), {});
        const auto close = all.rfind(')');
        if (close == std::string::npos) {
            continue;
        }
        std::istringstream rest(all.substr(close + 2));
        char state = 0;
        pid_t parent = 0;
        rest >> state >> parent;
        parents[std::stoi(name)] = parent;
    }
    std::vector<pid_t> found{root};
    for (std::size_t i = 0; i < found.size(); ++i) {
        for (const auto& [pid, parent] : parents) {
            if (parent == found[i]) {
                found.push_back(pid);
            }
        }
    }
    found.erase(found.begin());
    return found;
}

struct Launched {
    pid_t pid = -1;
    std::int64_t launchedAt = 0;
};

Launched Launch(const std::vector<std::string>& argv, const std::vector<std::string>& extraEnv) {
    Launched launched;
    launched.launchedAt = NowNs();
    // The programs' own chatter (the engine's start-up report) would bury the figures.
    launched.pid = kestrova::testing::SpawnProgram(argv, extraEnv, /*quiet=*/true);
    if (launched.pid < 0) {
        std::perror("posix_spawn");
        std::exit(2);
    }
    return launched;
}

void Stop(pid_t pid) {
    kill(pid, SIGTERM);
    for (int i = 0; i < 500; ++i) {
        if (waitpid(pid, nullptr, WNOHANG) == pid) {
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

void WaitUntilGone(const std::vector<pid_t>& pids) {
    for (int i = 0; i < 1000; ++i) {
        bool any = false;
        for (const pid_t pid : pids) {
            any = any || fs::exists("/proc/" + std::to_string(pid));
        }
        if (!any) {
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

std::optional<std::int64_t> WaitForMilestone(const fs::path& trace, const std::string& name,
                                             pid_t pid) {
    const std::int64_t deadline = NowNs() + 60'000'000'000LL;
    while (NowNs() < deadline) {
        if (const auto at = Milestone(trace, name)) {
            return at;
        }
        if (waitpid(pid, nullptr, WNOHANG) == pid) {
            return Milestone(trace, name);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return std::nullopt;
}

struct ClientRun {
    double shownMs = 0;
    double firstRequestMs = 0;
    double pagesRequestedMs = 0;  // the last of rd1..rd4, 0 with the pages off
    Memory client;
    Memory helpers;
    int helperCount = 0;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s CLIENT BARE_WINDOW SAMPLE_DIR [RUNS] [SETTLE_MS]\n",
                     argv[0]);
        return 2;
    }
    const std::string client = argv[1];
    const std::string bare = argv[2];
    const std::string sample = argv[3];
    const int runs = argc > 4 ? std::atoi(argv[4]) : 9;
    const int settleMs = argc > 5 ? std::atoi(argv[5]) : 6000;

    ArrivalLog arrivals;
    kestrova::CatalogueServer server(sample);
    server.SetRequestObserver([&](const kestrova::RequestRecord& r) { arrivals.Note(r.path); });
    const std::uint16_t port = server.Start();
    const std::string host = "127.0.0.1:" + std::to_string(port);

    const fs::path work =
        fs::temp_directory_path() / ("kestrova-startup-" + std::to_string(getpid()));
    fs::create_directories(work);
    const fs::path trace = work / "trace";
    // A home of its own: the settings, the web profile and its cache stay out of the user's.
    const std::vector<std::string> homeEnv = {
        "HOME=" + (work / "home").string(),
        "XDG_CONFIG_HOME=" + (work / "home/.config").string(),
        "XDG_DATA_HOME=" + (work / "home/.local/share").string(),
        "XDG_CACHE_HOME=" + (work / "home/.cache").string(),
        "KESTROVA_STARTUP_TRACE=" + trace.string(),
    };
    fs::create_directories(work / "home/Desktop");

    std::vector<double> bareShown;
    std::vector<ClientRun> on, off;
    auto runClient = [&](bool pagesOn) {
        fs::remove(trace);
        std::vector<std::string> env = homeEnv;
        if (!pagesOn) {
            env.push_back("KESTROVA_BENCH_NO_WEB_PAGES=1");
        }
        const Launched l = Launch({client, "--telecom-host", host, "--netcom-host", host}, env);
        const auto shown = WaitForMilestone(trace, "shown", l.pid);
        if (!shown) {
            std::fprintf(stderr, "the client never showed its window\n");
            Stop(l.pid);
            std::exit(1);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(settleMs));
        ClientRun run;
        run.shownMs = Ms(*shown - l.launchedAt);
        run.firstRequestMs = Ms(arrivals.First(l.launchedAt).value_or(l.launchedAt) - l.launchedAt);
        if (pagesOn) {
            for (const char* page : {"qv/rd1.htm", "qv/rd2.htm", "qv/rd3.htm", "qv/rd4.htm"}) {
                if (const auto at = arrivals.First(l.launchedAt, page)) {
                    run.pagesRequestedMs = std::max(run.pagesRequestedMs, Ms(*at - l.launchedAt));
                }
            }
        }
        run.client = MemoryOf(l.pid);
        const std::vector<pid_t> helpers = Descendants(l.pid);
        for (const pid_t helper : helpers) {
            const Memory m = MemoryOf(helper);
            run.helpers.rssKib += m.rssKib;
            run.helpers.pssKib += m.pssKib;
            ++run.helperCount;
        }
        Stop(l.pid);
        // The engine's helpers end after the client; the next launch must not share the
        // machine with their teardown.
        WaitUntilGone(helpers);
        (pagesOn ? on : off).push_back(run);
    };

    for (int i = 0; i < runs; ++i) {
        fs::remove(trace);
        const Launched l = Launch({bare}, homeEnv);
        const auto shown = WaitForMilestone(trace, "shown", l.pid);
        Stop(l.pid);
        if (!shown) {
            std::fprintf(stderr, "the bare window never showed\n");
            return 1;
        }
        bareShown.push_back(Ms(*shown - l.launchedAt));
        runClient(true);
        runClient(false);
        std::fprintf(stderr,
                     "run %d: bare %.0f ms, pages on %.0f ms (request %.0f), off %.0f ms "
                     "(request %.0f)\n",
                     i + 1, bareShown.back(), on.back().shownMs, on.back().firstRequestMs,
                     off.back().shownMs, off.back().firstRequestMs);
    }

    auto median = [](const std::vector<ClientRun>& runs, auto field) {
        std::vector<double> values;
        for (const ClientRun& r : runs) {
            values.push_back(field(r));
        }
        return Median(values);
    };
    const double bareMs = Median(bareShown);
    const double onShown = median(on, [](const ClientRun& r) { return r.shownMs; });
    const double offShown = median(off, [](const ClientRun& r) { return r.shownMs; });
    const double onRequest = median(on, [](const ClientRun& r) { return r.firstRequestMs; });
    const double offRequest = median(off, [](const ClientRun& r) { return r.firstRequestMs; });
    const double pages = median(on, [](const ClientRun& r) { return r.pagesRequestedMs; });

    std::printf("medians of %d runs (platform %s)\n", runs,
                std::getenv("QT_QPA_PLATFORM") ? std::getenv("QT_QPA_PLATFORM") : "default");
    std::printf("  bare Qt window, launch to shown:              %8.1f ms\n", bareMs);
    std::printf(
        "  client, pages on, launch to grid shown:       %8.1f ms   ratio to bare %.2f "
        "(target <= 3)\n",
        onShown, onShown / bareMs);
    std::printf("  client, pages off, launch to grid shown:      %8.1f ms\n", offShown);
    std::printf(
        "  client, pages on, launch to first request:    %8.1f ms   ratio to off %.2f "
        "(target <= 1.2)\n",
        onRequest, onRequest / offRequest);
    std::printf("  client, pages off, launch to first request:   %8.1f ms\n", offRequest);
    std::printf("  client, pages on, last tab page requested:    %8.1f ms\n", pages);
    std::printf("  after %d ms: client RSS pages on %.1f MiB, off %.1f MiB\n", settleMs,
                median(on, [](const ClientRun& r) { return r.client.rssKib; }) / 1024,
                median(off, [](const ClientRun& r) { return r.client.rssKib; }) / 1024);
    std::printf(
        "  web engine helpers (pages on): %.0f processes, RSS %.1f MiB, PSS %.1f MiB; "
        "pages off: %.0f processes\n",
        median(on, [](const ClientRun& r) { return double(r.helperCount); }),
        median(on, [](const ClientRun& r) { return r.helpers.rssKib; }) / 1024,
        median(on, [](const ClientRun& r) { return r.helpers.pssKib; }) / 1024,
        median(off, [](const ClientRun& r) { return double(r.helperCount); }));
    fs::remove_all(work);
    return 0;
}
