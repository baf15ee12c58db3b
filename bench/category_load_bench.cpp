// Loading a 100,000-cell category as the client does, measured against the least any client
// must do to get the same documents: two bare libcurl GETs over the same loopback server.
//
// The client path is LoadCategory (page, recent list, marks, change feed) followed by filling
// the picture grid and the two latest-uploads lists, as the window does after a load.
//
// Memory is measured first, before any benchmark runs, in a process that has done nothing but
// fetch the configuration: the documents are generated and served by a forked helper process,
// so neither the generator's buffers nor the server's threads and arenas sit in the resident
// figure. The timing benchmarks then use a catalogue server started in this process.
//
// Besides the wall-clock ratio, the timing reports the CPU time of the calling thread and the
// page faults of each side, because on a loaded or virtual machine the wall clock alone
// mostly measures the server and the kernel.

#include <benchmark/benchmark.h>
#include <curl/curl.h>
#include <malloc.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <new>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "bench/BenchStats.h"
#include "bench/catalogue_generator.h"
#include "core/Catalogue.h"
#include "core/CategoryLoad.h"
#include "core/CategoryViews.h"
#include "core/CellGrid.h"
#include "core/Configuration.h"
#include "core/DocumentLimits.h"
#include "core/Marks.h"
#include "core/RowList.h"
#include "net/CurlTransport.h"
#include "net/Fetch.h"
#include "net/ServerTable.h"
#include "platform/ProgramVersion.h"
#include "platform/TextRecords.h"
#include "tests/support/PlatformFakes.h"
#include "tools/catalogue-server/CatalogueServer.h"

// Every block from operator new is counted while it lives, and the highest count is kept, so
// the memory probe can tell the most a load holds at once (its transient copies included) from
// what it keeps. The kernel's own peak (VmHWM) is not usable for this: it is updated lazily and
// does not see short peaks. Blocks are counted by their usable size, at both ends. Both sides
// of the timing pay the same two atomic operations per block.
namespace {

using kestrova::bench::Median;
using kestrova::bench::Ms;
std::atomic<std::size_t> gLiveBytes{0};
std::atomic<std::size_t> gPeakLiveBytes{0};
}  // namespace

void* operator new(std::size_t size) {
    void* block = std::malloc(size != 0 ? size : 1);
    if (block == nullptr) {
        throw std::bad_alloc();
    }
    const std::size_t live = gLiveBytes += malloc_usable_size(block);
    std::size_t peak = gPeakLiveBytes.load(std::memory_order_relaxed);
    while (live > peak && !gPeakLiveBytes.compare_exchange_weak(peak, live)) {
    }
    return block;
}

// This is the replacement of operator delete itself: handing its block to free() is the match
// of the malloc() in operator new above, which GCC cannot see.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* block) noexcept {
    if (block != nullptr) {
        gLiveBytes -= malloc_usable_size(block);
        std::free(block);
    }
}
#pragma GCC diagnostic pop

void operator delete(void* block, std::size_t) noexcept {
    operator delete(block);
}

namespace {

using Clock = std::chrono::steady_clock;
using kestrova::bench::CatalogueShape;

constexpr int kCategory = 0;
constexpr int kWarmUp = 3;                 // iterations run but not counted
constexpr int kIterations = 30 + kWarmUp;  // each holds two loads of ~5 MB

// Minor page faults of this process so far: on a virtual machine each first touch of a page
// can cost more than copying it, so the counts explain figures the clock alone cannot.
long MinorFaults() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

// CPU time of the calling thread: the client's own work, without the server's threads and
// without the time spent waiting for bytes, which the wall clock mixes in.
double ThreadCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

CatalogueShape Shape() {
    CatalogueShape shape;
    shape.bigCategory = kCategory;
    shape.version = kestrova::ProgramVersion();
    return shape;
}

// ---- The baseline: a bare libcurl GET ----

std::size_t AppendBody(char* data, std::size_t size, std::size_t count, void* user) {
    static_cast<std::string*>(user)->append(data, size * count);
    return size * count;
}

struct BareResponse {
    std::string body;
    double waitMs = 0;  // until the first byte of the answer: the server's share
};

// One easy handle kept for every request, so that its requests go on one kept connection, as
// the client's successive fetches do.
BareResponse BareGet(const std::string& url) {
    BareResponse response;
    static CURL* const easy = curl_easy_init();
    curl_easy_reset(easy);
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, AppendBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &response.body);
    const CURLcode result = curl_easy_perform(easy);
    long status = 0;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    curl_off_t waitUs = 0;
    curl_easy_getinfo(easy, CURLINFO_STARTTRANSFER_TIME_T, &waitUs);
    if (result != CURLE_OK || status != 200) {
        throw std::runtime_error("bare GET of " + url + " failed");
    }
    response.waitMs = static_cast<double>(waitUs) / 1000;
    return response;
}

// ---- The client ----

// The client's surroundings for one server: the transport and the failover context of the
// program, with the tests' fakes for the message boxes and the program's lifetime. A load shows
// a box only when a server fails and ends the program only when all have; both would spoil the
// figures, so the fakes keep them to be checked and never answer Yes.
struct ClientSide {
    explicit ClientSide(std::uint16_t port)
        : host("127.0.0.1:" + std::to_string(port)), table(host, host) {}

    kestrova::FailoverContext Context() {
        serverIndex = 0;
        return {transport, table, serverIndex, messages, lifetime};
    }
    std::string Url(const std::string& path) const { return table.At(0) + path; }

    std::string host;
    kestrova::ServerTable table;
    kestrova::CurlTransport transport;
    std::int32_t serverIndex = 0;
    kestrova::testing::FakeMessages messages;
    kestrova::testing::FakeLifetime lifetime;
};

// A catalogue whose categories come from the served configuration, as at start-up.
kestrova::Catalogue ConfiguredCatalogue(ClientSide& client) {
    kestrova::FailoverContext context = client.Context();
    const kestrova::FetchResult config =
        kestrova::FetchWithFailover(context, "/qv/config.xml",
                                    {.readTimeout = std::chrono::milliseconds(3000),
                                     .finalMessage = "",
                                     .byteLimit = kestrova::kConfigurationByteLimit,
                                     .overallTimeout = std::nullopt,
                                     .givesWayToInput = false});
    if (!config.ok) {
        throw std::runtime_error("the configuration could not be fetched");
    }
    kestrova::Catalogue catalogue;
    kestrova::ApplyConfiguration(catalogue, config.lines);
    catalogue.CurrentCategory = kCategory;
    return catalogue;
}

// What the window keeps after a load: the catalogue, the picture grid and the two lists.
struct LoadedViews {
    kestrova::Catalogue catalogue;
    kestrova::CellGrid grid;
    kestrova::RowList topList;
    kestrova::RowList listMain;
};

// The client path. Throws when the load fails, so a broken setup cannot pass for a fast one.
void ClientLoad(LoadedViews& views, ClientSide& client) {
    kestrova::FailoverContext context = client.Context();
    if (!kestrova::LoadCategory(views.catalogue, context, kCategory)) {
        throw std::runtime_error("LoadCategory failed");
    }
    const kestrova::testing::FakeMessages& boxes = client.messages;
    if (!boxes.messages.empty() || !boxes.questions.empty() || !boxes.errors.empty() ||
        client.serverIndex != 0) {
        throw std::runtime_error("a fetch failed over to another server");
    }
    kestrova::FillGrid(views.grid, *views.catalogue.CellList[kCategory]);
    kestrova::FillRecentLists(views.catalogue, false, {views.topList, views.listMain, 1});
}

// The sizes the generator promised, read back from what the client kept.
std::string CheckLoaded(const LoadedViews& views, const CatalogueShape& shape) {
    const auto& cells = views.catalogue.CellList[kCategory];
    const auto& recent = views.catalogue.RecentList[kCategory];
    if (!cells || cells->size() != static_cast<std::size_t>(shape.cells)) {
        return "the cell list does not hold every generated cell";
    }
    if (!recent || recent->size() != static_cast<std::size_t>(shape.recent)) {
        return "the recent list does not hold every generated entry";
    }
    if (views.grid.TextCount() != cells->size()) {
        return "the grid does not hold every cell";
    }
    if (views.listMain.size() != recent->size() ||
        views.topList.size() != std::min(recent->size(), kestrova::kTopListFillLimit + 1)) {
        return "the latest-uploads lists do not hold a row per recent entry";
    }
    return {};
}

// ---- Memory ----

std::size_t ResidentBytes() {
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        std::size_t kb = 0;
        if (key == "VmRSS:" && status >> kb) {
            return kb * 1024;
        }
        status.ignore(1 << 12, '\n');
    }
    return 0;
}

std::size_t HeapInUse() {
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

std::size_t RowBytes(const kestrova::RowList& list) {
    return list.bytes_held();
}

std::size_t HeldBytes(const std::optional<kestrova::TextList>& list) {
    return list ? list->bytes_held() : 0;
}

struct MemoryFigures {
    bool measured = false;
    std::string error;
    double pageBytes = 0;
    double rssGrowth = 0;
    double peakGrowth = 0;  // of the bytes live through operator new, at the worst moment
    double heapGrowth = 0;
    double listsHeld = 0;  // catalogue lists + the grid's copy
    double rowsHeld = 0;
    double gridHeld = 0;
    double marksHeld = 0;
};
MemoryFigures gMemory;

// The first load in this process, against a server in another process.
void MeasureFirstLoad(std::uint16_t port, const CatalogueShape& shape, std::size_t pageBytes) {
    ClientSide client(port);
    // Fetching the configuration also brings libcurl and its TLS library to their steady
    // state, so their one-time set-up is not counted as the load's memory.
    auto views = std::make_unique<LoadedViews>();
    views->catalogue = ConfiguredCatalogue(client);

    const std::size_t before = ResidentBytes();
    const std::size_t heapBefore = HeapInUse();
    const std::size_t liveBefore = gLiveBytes.load();
    gPeakLiveBytes = liveBefore;
    ClientLoad(*views, client);
    const std::size_t after = ResidentBytes();
    const std::size_t heapAfter = HeapInUse();
    const std::size_t livePeak = gPeakLiveBytes.load();

    gMemory.error = CheckLoaded(*views, shape);
    const kestrova::Catalogue& c = views->catalogue;
    // The grid keeps a copy of the cell list; a copy made here holds what the grid's does.
    const kestrova::TextList gridCopy = *c.CellList[kCategory];
    gMemory.measured = true;
    gMemory.pageBytes = static_cast<double>(pageBytes);
    gMemory.rssGrowth = static_cast<double>(after) - static_cast<double>(before);
    gMemory.peakGrowth = static_cast<double>(livePeak) - static_cast<double>(liveBefore);
    gMemory.heapGrowth = static_cast<double>(heapAfter) - static_cast<double>(heapBefore);
    gMemory.marksHeld = static_cast<double>(HeldBytes(c.DownloadMarks[kCategory]) +
                                            HeldBytes(c.ZoneMarks[kCategory]));
    gMemory.gridHeld = static_cast<double>(gridCopy.bytes_held());
    gMemory.listsHeld =
        static_cast<double>(HeldBytes(c.CellList[kCategory]) + HeldBytes(c.RecentList[kCategory]) +
                            HeldBytes(c.ChangeList[kCategory])) +
        gMemory.marksHeld + gMemory.gridHeld;
    gMemory.rowsHeld = static_cast<double>(RowBytes(views->topList) + RowBytes(views->listMain));
}

// Runs the generator and a server in a child process and measures the first load from here.
// The child ends when this process closes its end of the pipe (or dies).
void MemoryProbe(const std::filesystem::path& root, const CatalogueShape& shape) {
    int portPipe[2];
    int holdPipe[2];
    if (pipe(portPipe) != 0 || pipe(holdPipe) != 0) {
        throw std::runtime_error("pipe failed");
    }
    const pid_t child = fork();
    if (child < 0) {
        throw std::runtime_error("fork failed");
    }
    if (child == 0) {
        close(portPipe[0]);
        close(holdPipe[1]);
        std::uint16_t port = 0;
        int status = 0;
        try {
            kestrova::bench::WriteLargeCatalogue(root, shape);
            kestrova::CatalogueServer server(root.string());
            port = server.Start(0);
            if (write(portPipe[1], &port, sizeof port) != sizeof port) {
                _exit(1);
            }
            char ignored;
            while (read(holdPipe[0], &ignored, 1) > 0) {
            }
            server.Stop();
        } catch (const std::exception& e) {
            std::fprintf(stderr, "memory probe server: %s\n", e.what());
            status = 1;
            (void)!write(portPipe[1], &port, sizeof port);  // port 0: tells the parent
        }
        _exit(status);
    }
    close(portPipe[1]);
    close(holdPipe[0]);
    std::uint16_t port = 0;
    const bool gotPort = read(portPipe[0], &port, sizeof port) == sizeof port && port != 0;
    close(portPipe[0]);
    try {
        if (!gotPort) {
            throw std::runtime_error("the probe's server did not start");
        }
        MeasureFirstLoad(port, shape, std::filesystem::file_size(root / "qv" / "Page0.dat"));
    } catch (const std::exception& e) {
        gMemory.error = e.what();
    }
    close(holdPipe[1]);
    int status = 0;
    waitpid(child, &status, 0);
}

void BM_FirstLoadMemory(benchmark::State& state) {
    for (auto _ : state) {
    }
    if (!gMemory.error.empty() || !gMemory.measured) {
        state.SkipWithError(gMemory.error.empty() ? "not measured" : gMemory.error.c_str());
        return;
    }
    const double page = gMemory.pageBytes;
    state.counters["page_MB"] = page / 1e6;
    state.counters["rss_growth_MB"] = gMemory.rssGrowth / 1e6;
    state.counters["rss_over_page"] = gMemory.rssGrowth / page;
    state.counters["peak_live_over_page"] = gMemory.peakGrowth / page;
    state.counters["heap_over_page"] = gMemory.heapGrowth / page;
    state.counters["held_over_page"] = (gMemory.listsHeld + gMemory.rowsHeld) / page;
    state.counters["held_grid_over_page"] = gMemory.gridHeld / page;
    state.counters["held_marks_over_page"] = gMemory.marksHeld / page;
    state.counters["held_rows_over_page"] = gMemory.rowsHeld / page;
}

// ---- Timing, against a server in this process ----

struct TimingSetup {
    CatalogueShape shape;
    std::filesystem::path root;
    std::size_t pageBytes = 0;
    std::size_t feedBytes = 0;
    std::unique_ptr<kestrova::CatalogueServer> server;
    std::unique_ptr<ClientSide> client;
    kestrova::Catalogue configured;  // copied for every load, so each one is a first load
};
TimingSetup* gTiming = nullptr;

// Both paths in every iteration, in alternating order so that neither always runs on caches
// or a clock speed the other left behind. Setting up and releasing the objects lies outside
// both measured spans. The first iterations only bring the allocator and the server's
// threads to their steady state and are not counted.
void BM_LoadVsBareCurl(benchmark::State& state) {
    TimingSetup& t = *gTiming;
    const std::string pageUrl = t.client->Url(kestrova::PagePath(kCategory));
    const std::string feedUrl = t.client->Url(kestrova::ChangerPath(kCategory));
    std::vector<double> bare, client, paired, serverWait, bareFaults, clientFaults, bareCpu,
        clientCpu;
    bool clientFirst = false;
    int round = 0;
    for (auto _ : state) {
        try {
            auto views = std::make_unique<LoadedViews>();
            views->catalogue = t.configured;
            BareResponse page, feed;
            Clock::duration bareTime{}, clientTime{};
            long bareFaultCount = 0, clientFaultCount = 0;
            double bareCpuMs = 0, clientCpuMs = 0;
            auto runBare = [&] {
                const long f0 = MinorFaults();
                const double c0 = ThreadCpuMs();
                const auto t0 = Clock::now();
                page = BareGet(pageUrl);
                feed = BareGet(feedUrl);
                bareTime = Clock::now() - t0;
                bareCpuMs = ThreadCpuMs() - c0;
                bareFaultCount = MinorFaults() - f0;
            };
            auto runClient = [&] {
                const long f0 = MinorFaults();
                const double c0 = ThreadCpuMs();
                const auto t0 = Clock::now();
                ClientLoad(*views, *t.client);
                clientTime = Clock::now() - t0;
                clientCpuMs = ThreadCpuMs() - c0;
                clientFaultCount = MinorFaults() - f0;
            };
            if (clientFirst) {
                runClient();
                runBare();
            } else {
                runBare();
                runClient();
            }
            clientFirst = !clientFirst;
            if (page.body.size() != t.pageBytes || feed.body.size() != t.feedBytes) {
                state.SkipWithError("the bare GET did not bring the whole documents");
                return;
            }
            if (const std::string error = CheckLoaded(*views, t.shape); !error.empty()) {
                state.SkipWithError(error.c_str());
                return;
            }
            state.SetIterationTime(std::chrono::duration<double>(clientTime).count());
            t.server->ClearRequests();  // the server's log would otherwise grow with every run
            if (++round <= kWarmUp) {
                continue;
            }
            bare.push_back(Ms(bareTime));
            client.push_back(Ms(clientTime));
            paired.push_back(Ms(clientTime) / Ms(bareTime));
            serverWait.push_back(page.waitMs + feed.waitMs);
            bareCpu.push_back(bareCpuMs);
            clientCpu.push_back(clientCpuMs);
            bareFaults.push_back(static_cast<double>(bareFaultCount));
            clientFaults.push_back(static_cast<double>(clientFaultCount));
        } catch (const std::exception& e) {
            state.SkipWithError(e.what());
            return;
        }
    }
    state.counters["bare_ms"] = Median(bare);
    state.counters["client_ms"] = Median(client);
    state.counters["client_over_bare"] = Median(client) / Median(bare);
    state.counters["paired_ratio_median"] = Median(paired);
    // How much of the baseline is the server preparing its answers rather than the transfer:
    // a large share makes every client look close to the baseline.
    state.counters["bare_wait_share"] = Median(serverWait) / Median(bare);
    state.counters["client_extra_ms"] = Median(client) - Median(bare);
    // The same comparison in CPU time of this thread only (the client's own work; the server
    // runs on other threads).
    state.counters["bare_cpu_ms"] = Median(bareCpu);
    state.counters["client_cpu_ms"] = Median(clientCpu);
    state.counters["cpu_client_over_bare"] = Median(clientCpu) / Median(bareCpu);
    // Counted for the whole process, so the server threads' faults are in both figures.
    state.counters["bare_faults"] = Median(bareFaults);
    state.counters["client_faults"] = Median(clientFaults);
}

// Where the client's time goes: the steps of a load and of the views, each timed on its own
// with the same public functions LoadCategory and the window use, next to the bare GETs.
void BM_ClientSteps(benchmark::State& state) {
    TimingSetup& t = *gTiming;
    const std::string pageUrl = t.client->Url(kestrova::PagePath(kCategory));
    const std::string feedUrl = t.client->Url(kestrova::ChangerPath(kCategory));
    std::vector<double> barePage, bareFeed, get, lines, split, marks, feedFetch, grid, rows;
    int round = 0;
    for (auto _ : state) {
        try {
            const auto t0 = Clock::now();
            const BareResponse page = BareGet(pageUrl);
            const auto t1 = Clock::now();
            const BareResponse feed = BareGet(feedUrl);
            const auto t2 = Clock::now();
            kestrova::HttpRequest request;
            request.url = pageUrl;
            request.bodyLimit = kestrova::kPageByteLimit;
            const kestrova::HttpResponse response = t.client->transport.NewClient()->Get(request);
            const auto t3 = Clock::now();
            const kestrova::TextList pageLines = kestrova::ReadLines(response.body);
            const auto t4 = Clock::now();
            auto views = std::make_unique<LoadedViews>();
            views->catalogue = t.configured;
            kestrova::Catalogue& c = views->catalogue;
            const auto t5 = Clock::now();
            c.CellList[kCategory] = kestrova::SplitText(pageLines.at(0), ",");
            c.RecentList[kCategory] = kestrova::SplitText(pageLines.at(1), ",");
            const auto t6 = Clock::now();
            kestrova::CoverCellsWithMarks(c.DownloadMarks[kCategory],
                                          c.CellList[kCategory]->size());
            kestrova::CoverCellsWithMarks(c.ZoneMarks[kCategory], c.CellList[kCategory]->size());
            const auto t7 = Clock::now();
            kestrova::FailoverContext context = t.client->Context();
            const kestrova::FetchResult feedResult =
                kestrova::FetchWithFailover(context, kestrova::ChangerPath(kCategory),
                                            {.readTimeout = kestrova::kFeedReadTimeout,
                                             .reportEachAttempt = true,
                                             .finalMessage = "",
                                             .byteLimit = kestrova::kFeedByteLimit,
                                             .overallTimeout = std::nullopt,
                                             .givesWayToInput = false});
            const auto t8 = Clock::now();
            kestrova::FillGrid(views->grid, *c.CellList[kCategory]);
            const auto t9 = Clock::now();
            kestrova::FillRecentLists(c, false, {views->topList, views->listMain, 1});
            const auto t10 = Clock::now();
            if (page.body.size() != t.pageBytes || feed.body.size() != t.feedBytes ||
                response.body.size() != t.pageBytes || !feedResult.ok ||
                views->listMain.size() != static_cast<std::size_t>(t.shape.recent)) {
                state.SkipWithError("a step did not bring what the generator wrote");
                return;
            }
            t.server->ClearRequests();
            if (++round <= kWarmUp) {
                continue;
            }
            barePage.push_back(Ms(t1 - t0));
            bareFeed.push_back(Ms(t2 - t1));
            get.push_back(Ms(t3 - t2));
            lines.push_back(Ms(t4 - t3));
            split.push_back(Ms(t6 - t5));
            marks.push_back(Ms(t7 - t6));
            feedFetch.push_back(Ms(t8 - t7));
            grid.push_back(Ms(t9 - t8));
            rows.push_back(Ms(t10 - t9));
        } catch (const std::exception& e) {
            state.SkipWithError(e.what());
            return;
        }
    }
    const double bare = Median(barePage) + Median(bareFeed);
    state.counters["bare_page_ms"] = Median(barePage);
    state.counters["bare_feed_ms"] = Median(bareFeed);
    auto report = [&](const char* name, const std::vector<double>& samples) {
        state.counters[std::string(name) + "_ms"] = Median(samples);
        state.counters[std::string(name) + "_over_bare"] = Median(samples) / bare;
    };
    report("page_get", get);
    report("read_lines", lines);
    report("split", split);
    report("marks", marks);
    report("feed_fetch", feedFetch);
    report("fill_grid", grid);
    report("fill_lists", rows);
}

// Keeps freed memory in the allocator for the timing benchmarks, so that in the steady state
// every load reuses pages already mapped. Otherwise the glibc defaults hand blocks of this size
// back to the kernel and map them again on the next load; on a virtual machine each first
// touch of a page can cost more than copying it, and that cost, which depends on the host and
// not on the code, would decide the figures. --default_malloc keeps the defaults.
void KeepFreedMemory() {
    mallopt(M_MMAP_THRESHOLD, 64 << 20);
    mallopt(M_TRIM_THRESHOLD, 512 << 20);
}

// Takes our own flag out of the arguments before the benchmark library sees them.
bool TakeFlag(int& argc, char** argv, std::string_view flag) {
    for (int i = 1; i < argc; ++i) {
        if (argv[i] == flag) {
            for (int j = i; j + 1 < argc; ++j) {
                argv[j] = argv[j + 1];
            }
            --argc;
            return true;
        }
    }
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    const bool defaultMalloc = TakeFlag(argc, argv, "--default_malloc");
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    curl_global_init(CURL_GLOBAL_DEFAULT);
    const CatalogueShape shape = Shape();
    kestrova::bench::ScratchFolder folder("kestrova-bench-load");

    // First, while the process is fresh and the allocator has its defaults.
    MemoryProbe(folder.path(), shape);
    if (!defaultMalloc) {
        KeepFreedMemory();
    }

    TimingSetup timing;
    timing.shape = shape;
    timing.root = folder.path();
    // The probe's child wrote the documents; write them again when it could not.
    if (!std::filesystem::exists(folder.path() / "qv" / "Page0.dat")) {
        kestrova::bench::WriteLargeCatalogue(folder.path(), shape);
    }
    timing.pageBytes = std::filesystem::file_size(folder.path() / "qv" / "Page0.dat");
    timing.feedBytes = std::filesystem::file_size(folder.path() / "qv" / "Changer0.dat");
    timing.server = std::make_unique<kestrova::CatalogueServer>(folder.path().string());
    timing.client = std::make_unique<ClientSide>(timing.server->Start(0));
    timing.configured = ConfiguredCatalogue(*timing.client);
    gTiming = &timing;

    benchmark::RegisterBenchmark("FirstLoadMemory", BM_FirstLoadMemory)->Iterations(1);
    benchmark::RegisterBenchmark("LoadVsBareCurl", BM_LoadVsBareCurl)
        ->Iterations(kIterations)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("ClientSteps", BM_ClientSteps)
        ->Iterations(kIterations)
        ->Unit(benchmark::kMillisecond);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    timing.server->Stop();
    curl_global_cleanup();
    return 0;
}
