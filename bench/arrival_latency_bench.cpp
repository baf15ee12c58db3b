// From an arrival published by the server to the picture in the save folder, with
// "自动下载新到图纸" ticked. The window's timers are not running here: the benchmark calls the
// change poll's tick and the queue's tick itself and measures the work each does, then adds
// the waits the timers put in between (the poll comes at most 5,000 ms after the arrival, on
// average half that; the queue's tick at most 100 ms after the poll queued the picture).

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "bench/BenchStats.h"
#include "bench/catalogue_generator.h"
#include "net/CurlTransport.h"
#include "platform/GbkCodec.h"
#include "platform/SettingsFile.h"
#include "presentation/MainWindowState.h"
#include "tests/support/Fakes.h"
#include "tests/support/WiredPorts.h"
#include "tools/catalogue-server/CatalogueServer.h"

namespace {

using kestrova::bench::Median;
using kestrova::bench::Ms;

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr double kPollIntervalMs = 5000;
constexpr double kQueueTickMs = 100;
constexpr int kArrivals = 20;

// The sample catalogue in a scratch folder, with a picture for every picture cell of
// category 0, so that every arrival has a file to fetch.
fs::path CatalogueWithPictures(const fs::path& scratch) {
    const fs::path root = scratch / "catalogue";
    fs::copy(KESTROVA_SAMPLE_DIR, root, fs::copy_options::recursive);
    std::ifstream config(root / "qv" / "config.xml", std::ios::binary);
    std::string firstEntry;
    std::getline(config, firstEntry, ',');
    const std::string directory = firstEntry.substr(
        firstEntry.find('|') + 1, firstEntry.rfind('|') - firstEntry.find('|') - 1);
    const std::string suffix = firstEntry.substr(firstEntry.rfind('|') + 1);
    std::ifstream page(root / "qv" / "Page0.dat", std::ios::binary);
    std::string cells;
    std::getline(page, cells);
    std::size_t start = 0;
    while (start < cells.size()) {
        std::size_t end = cells.find(',', start);
        end = end == std::string::npos ? cells.size() : end;
        const std::string record = cells.substr(start, end - start);
        const std::size_t tab = record.find('\t');
        const std::size_t bar = record.find('|');
        if (tab != std::string::npos && bar != std::string::npos) {
            std::ofstream(root / directory / (record.substr(tab + 1, bar - tab - 1) + suffix),
                          std::ios::binary)
                << std::string(40 * 1024, 'p');
        }
        start = end + 1;
    }
    return root;
}

void ArrivalToSavedFile(benchmark::State& run) {
    kestrova::bench::ScratchFolder scratch("kestrova-bench-arrival");
    setenv("HOME", scratch.path().c_str(), 1);
    for (const char* name : {"XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME"}) {
        unsetenv(name);
    }
    kestrova::CatalogueServer server(CatalogueWithPictures(scratch.path()).string());
    const std::string host = "127.0.0.1:" + std::to_string(server.Start(0));
    const kestrova::ServerTable table(host, host);
    kestrova::SettingsFile settings(kestrova::SettingsFile::DefaultPath());
    kestrova::testing::FakeWindowPorts ports;
    kestrova::CurlTransport transport;
    ports.worker.transport = &transport;
    kestrova::MainWindowState state(kestrova::testing::WiredPorts(ports, transport, settings),
                                    table);
    state.StartUp();
    state.Queue().ChkAutoQueueClick(true);
    const fs::path saveFolder(kestrova::GbkPathToNative(state.Session().EdtSavePath()));

    std::vector<double> pollMs, downloadMs;
    int saved = 0;
    for (auto _ : run) {
        for (int i = 0; i < kArrivals; ++i) {
            const auto arrival = server.PublishArrival(0);
            const auto t0 = Clock::now();
            state.Timer1Timer();  // the poll that finds the arrival and queues it
            const auto t1 = Clock::now();
            state.Queue().TimerDownQueueTimer();  // the queue's tick: the download runs to its end
            const auto t2 = Clock::now();
            pollMs.push_back(Ms(t1 - t0));
            downloadMs.push_back(Ms(t2 - t1));
            // The arrival's own picture is there; removed again so that the next arrival of the
            // same cell is checked afresh.
            if (arrival) {
                const fs::path file =
                    saveFolder /
                    (state.CatalogueState().CellStemAt(static_cast<std::size_t>(arrival->cell)) +
                     state.CatalogueState().CategoryExt[0]);
                saved += fs::exists(file);
                fs::remove(file);
            }
        }
    }
    const double work = Median(pollMs) + Median(downloadMs);
    const double worstWork = *std::max_element(pollMs.begin(), pollMs.end()) +
                             *std::max_element(downloadMs.begin(), downloadMs.end());
    run.counters["poll_ms_median"] = Median(pollMs);
    run.counters["download_ms_median"] = Median(downloadMs);
    run.counters["latency_ms_median"] = kPollIntervalMs / 2 + kQueueTickMs / 2 + work;
    run.counters["latency_ms_worst"] = kPollIntervalMs + kQueueTickMs + worstWork;
    run.counters["worst_over_target"] =
        (kPollIntervalMs + kQueueTickMs + worstWork) / (kPollIntervalMs + 1000);
    run.counters["errors_shown"] = static_cast<double>(ports.messages.errors.size());
    run.counters["arrivals_with_file"] = saved;
    server.Stop();
}
BENCHMARK(ArrivalToSavedFile)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
