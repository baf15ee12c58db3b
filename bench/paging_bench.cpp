// The state side of the pager with a 100,000-cell category on screen: what a click on a page
// button changes before the window repaints. No Qt here; the grid widget's own repaint is not
// part of these figures.
//
// The window state starts up against a catalogue server in this process, exactly as the
// program does (configuration, load of category 0, category bar, pager, grid and lists), and
// the benchmarks then press page 400 and "全部" in turn.
//
// Each click is compared with two yardsticks: one frame at 60 Hz (the budget a click must
// stay within to feel instant) and, measured in the same run, a plain memcpy of the bytes the
// click puts into the grid (the least any grid that keeps its own texts must do).

#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bench/BenchStats.h"
#include "bench/catalogue_generator.h"
#include "core/CatalogueConstants.h"
#include "net/CurlTransport.h"
#include "net/ServerTable.h"
#include "platform/ProgramVersion.h"
#include "platform/SettingsFile.h"
#include "presentation/MainWindowState.h"
#include "tests/support/Fakes.h"
#include "tests/support/WiredPorts.h"
#include "tools/catalogue-server/CatalogueServer.h"

namespace {

using kestrova::bench::Median;
using kestrova::bench::Us;

using Clock = std::chrono::steady_clock;

constexpr double kFrameUs = 16'000;  // one frame at 60 Hz
constexpr std::size_t kFarPage = 400;
constexpr std::size_t kAllButton = 0;
constexpr int kIterations = 200;

// Minor page faults so far. A click that needs fresh pages pays for each on first touch,
// which on some virtual machines costs more than copying the page, so the count is reported
// next to the times.
long MinorFaults() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

// A scratch folder that this process takes as the user's home, so the settings the window
// state reads at start-up come from an empty folder and nothing touches the real ones. The
// process ends with the benchmark, so the environment is not put back.
struct ScratchHome {
    ScratchHome() : folder("kestrova-bench-paging") {
        setenv("HOME", folder.path().c_str(), 1);
        for (const char* name : {"XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME"}) {
            unsetenv(name);
        }
    }
    kestrova::bench::ScratchFolder folder;
};

// A started main window state with fake ports against its own server and home folder.
struct Window {
    explicit Window(const kestrova::bench::CatalogueShape& shape) {
        written = kestrova::bench::WriteLargeCatalogue(home.folder.path() / "catalogue", shape);
        server = std::make_unique<kestrova::CatalogueServer>(written.root.string());
        const std::string host = "127.0.0.1:" + std::to_string(server->Start(0));
        table = std::make_unique<kestrova::ServerTable>(host, host);
        state = std::make_unique<kestrova::MainWindowState>(
            kestrova::testing::WiredPorts(ports, transport, settings), *table);
        state->StartUp();
    }
    ~Window() { server->Stop(); }

    ScratchHome home;  // first: the settings file must land in it
    kestrova::bench::GeneratedCatalogue written;
    std::unique_ptr<kestrova::CatalogueServer> server;
    std::unique_ptr<kestrova::ServerTable> table;
    kestrova::SettingsFile settings{kestrova::SettingsFile::DefaultPath()};
    kestrova::testing::FakeWindowPorts ports;
    kestrova::CurlTransport transport;
    std::unique_ptr<kestrova::MainWindowState> state;
};
Window* gWindow = nullptr;

std::size_t ExpectedPages(std::size_t cells) {
    return (cells + kestrova::CellsPerPage - 1) / kestrova::CellsPerPage;
}

// Why the started window cannot be measured, or "" when it can.
std::string StartUpProblem(const Window& w) {
    const kestrova::MainWindowState& s = *w.state;
    if (!w.ports.messages.errors.empty()) {
        return "start-up showed an error: " + w.ports.messages.errors.front();
    }
    if (s.CatalogueState().CellList.empty()) {
        return "start-up did not read the configuration";
    }
    const std::optional<kestrova::TextList>& cells = s.CatalogueState().CellList[0];
    if (!cells || cells->size() != static_cast<std::size_t>(w.written.cells)) {
        return "start-up did not load every generated cell of category 0";
    }
    if (s.CategoryBar().PagerStrip().size() != ExpectedPages(cells->size()) + 1) {
        return "the pager does not have a button per page plus the all-pages button";
    }
    if (s.PictureGrid().SGMain().TextCount() != cells->size()) {
        return "start-up did not fill the grid with the whole category";
    }
    return {};
}

// The bytes a page's cells hold, for the memcpy yardstick.
std::string PageBytes(const kestrova::TextList& cells, std::size_t first, std::size_t count) {
    std::string bytes;
    for (std::size_t i = first; i < first + count && i < cells.size(); ++i) {
        bytes.append(cells[i]);
    }
    return bytes;
}

Clock::duration TimedCopy(const std::string& from, std::vector<char>& to) {
    const auto t0 = Clock::now();
    std::memcpy(to.data(), from.data(), from.size());
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
    return Clock::now() - t0;
}

// Page 400, then "全部", in every iteration; each click is checked by what the grid shows.
void BM_PageClicks(benchmark::State& state) {
    if (const std::string problem = StartUpProblem(*gWindow); !problem.empty()) {
        state.SkipWithError(problem.c_str());
        return;
    }
    kestrova::MainWindowState& s = *gWindow->state;
    const kestrova::TextList& cells = *s.CatalogueState().CellList[0];
    const std::size_t first = (kFarPage - 1) * kestrova::CellsPerPage;
    const std::string farBytes = PageBytes(cells, first, kestrova::CellsPerPage);
    const std::string allBytes = PageBytes(cells, 0, cells.size());
    std::vector<char> scratch(allBytes.size());

    std::vector<double> far, all, farCopy, allCopy, farFaults, allFaults;
    for (auto _ : state) {
        const long f0 = MinorFaults();
        const auto t0 = Clock::now();
        s.CategoryBar().BtnPageClick(kFarPage);
        const auto t1 = Clock::now();
        const long f1 = MinorFaults();
        if (s.PictureGrid().ShownPage() != static_cast<int>(kFarPage) ||
            s.PictureGrid().SGMain().TextCount() !=
                static_cast<std::size_t>(kestrova::CellsPerPage) ||
            s.PictureGrid().SGMain().Cell(0, 0) != cells[first] ||
            !s.CategoryBar().PagerStrip()[kFarPage].down) {
            state.SkipWithError("page 400 does not show its 240 cells");
            return;
        }
        const long f2 = MinorFaults();
        const auto t2 = Clock::now();
        s.CategoryBar().BtnPageClick(kAllButton);
        const auto t3 = Clock::now();
        const long f3 = MinorFaults();
        if (s.PictureGrid().ShownPage() != 0 ||
            s.PictureGrid().SGMain().TextCount() != cells.size() ||
            !s.CategoryBar().PagerStrip()[kAllButton].down) {
            state.SkipWithError("\"all\" does not show every cell");
            return;
        }
        far.push_back(Us(t1 - t0));
        all.push_back(Us(t3 - t2));
        farFaults.push_back(static_cast<double>(f1 - f0));
        allFaults.push_back(static_cast<double>(f3 - f2));
        farCopy.push_back(Us(TimedCopy(farBytes, scratch)));
        allCopy.push_back(Us(TimedCopy(allBytes, scratch)));
    }
    const double farUs = Median(far), allUs = Median(all);
    state.counters["page400_us"] = farUs;
    state.counters["page400_over_frame"] = farUs / kFrameUs;
    state.counters["page400_over_memcpy"] = farUs / Median(farCopy);
    state.counters["all_us"] = allUs;
    state.counters["all_over_frame"] = allUs / kFrameUs;
    state.counters["all_over_memcpy"] = allUs / Median(allCopy);
    state.counters["page400_faults"] = Median(farFaults);
    state.counters["all_faults"] = Median(allFaults);
    state.counters["all_worst_us"] = *std::max_element(all.begin(), all.end());
    state.counters["pager_buttons"] = static_cast<double>(s.CategoryBar().PagerStrip().size());
}

// Rebuilding the strip of 419 buttons, as a category click does after its reload.
void BM_RebuildPager(benchmark::State& state) {
    if (const std::string problem = StartUpProblem(*gWindow); !problem.empty()) {
        state.SkipWithError(problem.c_str());
        return;
    }
    kestrova::MainWindowState& s = *gWindow->state;
    const std::size_t buttons = s.CategoryBar().PagerStrip().size();
    std::vector<double> samples;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        s.CategoryBar().ClearPager();
        s.CategoryBar().BuildPager(0);
        const auto t1 = Clock::now();
        if (s.CategoryBar().PagerStrip().size() != buttons) {
            state.SkipWithError("the rebuilt pager has another number of buttons");
            return;
        }
        samples.push_back(Us(t1 - t0));
    }
    state.counters["rebuild_us"] = Median(samples);
    state.counters["rebuild_over_frame"] = Median(samples) / kFrameUs;
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    kestrova::bench::CatalogueShape shape;
    shape.bigCategory = 0;  // the category start-up loads and shows
    shape.version = kestrova::ProgramVersion();
    Window window(shape);
    gWindow = &window;

    benchmark::RegisterBenchmark("PageClicks", BM_PageClicks)
        ->Iterations(kIterations)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("RebuildPager", BM_RebuildPager)
        ->Iterations(kIterations)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
