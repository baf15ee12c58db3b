// The change poll as it is (a conditional GET on the connection the last fetch left open)
// against the poll as it was (the whole feed, on a connection of its own every time), two
// windows against one catalogue server in the same run. "As it was" is the same client with a
// transport that leaves out the validators and makes every client's connection anew.
//
// IdlePolls: 60 polls of category 0 whose feed, of 45 entries, does not change (the files are
// an hour old). Figures: the bytes that crossed the loopback for them, as a ratio of the two
// (target at most 0.2), counted by the server (every HTTP byte both ways, and 66 bytes of
// Ethernet, IP and TCP header for each TCP segment of the connections, handshakes, ACKs and
// closes included); the same for the HTTP bytes alone; and how many connections the server
// saw those 60 polls on (target 1).
//
// Arrivals: 20 arrivals published by the server, each merged by a tick of each window, the
// two taking turns first. Figures: the median time the tick holds the window until the arrival
// is on screen, and arrival-to-merge (half the poll interval, the mean wait for the tick, plus
// that time) as a ratio of the two (target at most 1.1).

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "bench/BenchStats.h"
#include "bench/catalogue_generator.h"
#include "net/CurlTransport.h"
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

constexpr int kIdlePolls = 60;
constexpr int kArrivals = 20;
constexpr double kPollIntervalMs = 5000;
constexpr double kHeaderBytesPerSegment = 66;  // Ethernet 14, IPv4 20, TCP with timestamps 32

// The client as it was: no validators on any request, and a connection of its own for every
// client (a transport of its own each, whose handles and connection go with the client).
class AsItWasTransport : public kestrova::HttpTransport {
  public:
    std::unique_ptr<kestrova::HttpClient> NewClient() override {
        class Client : public kestrova::HttpClient {
          public:
            Client() : inner_(kestrova::CurlTransport().NewClient()) {}
            kestrova::HttpResponse Get(const kestrova::HttpRequest& request) override {
                kestrova::HttpRequest plain = request;
                plain.ifChangedSince = {};
                return inner_->Get(plain);
            }

          private:
            std::unique_ptr<kestrova::HttpClient> inner_;
        };
        return std::make_unique<Client>();
    }
};

// The sample catalogue with a 45-entry feed for category 0, every file an hour old.
fs::path Catalogue(const fs::path& scratch) {
    const fs::path root = scratch / "catalogue";
    fs::copy(KESTROVA_SAMPLE_DIR, root, fs::copy_options::recursive);
    std::string changes;
    for (int cell = 1; cell <= 45; ++cell) {
        changes += std::to_string(cell) + ",";
    }
    std::ofstream(root / "qv" / "Changer0.dat", std::ios::binary)
        << "20261216A\r\n100\r\n2026-12-16 06:50:12\r\n"
        << changes << "\r\n";
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (entry.is_regular_file()) {
            fs::last_write_time(entry.path(),
                                fs::file_time_type::clock::now() - std::chrono::hours(1));
        }
    }
    return root;
}

struct Window {
    Window(kestrova::HttpTransport& transport, const kestrova::ServerTable& table,
           kestrova::SettingsFile& settings)
        : state(kestrova::testing::WiredPorts(ports, transport, settings), table) {
        state.StartUp();
    }
    kestrova::testing::FakeWindowPorts ports;
    kestrova::MainWindowState state;
};

struct IdleFigures {
    double wireBytes;
    double httpBytes;
    double connections;
};

// The connections the server has finished with are counted once their close is through.
void LetClosesFinish() {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
}

IdleFigures IdlePolls(Window& window, kestrova::CatalogueServer& server) {
    LetClosesFinish();
    server.ClearRequests();
    const kestrova::TrafficCount before = server.Traffic();
    for (int i = 0; i < kIdlePolls; ++i) {
        window.state.Timer1Timer();
    }
    LetClosesFinish();
    const kestrova::TrafficCount after = server.Traffic();
    std::set<std::uint64_t> connections;
    for (const kestrova::RequestRecord& request : server.Requests()) {
        connections.insert(request.connection);
    }
    const double http = static_cast<double>((after.bytesReceived - before.bytesReceived) +
                                            (after.bytesSent - before.bytesSent));
    const double segments = static_cast<double>(after.segments - before.segments);
    return {http + segments * kHeaderBytesPerSegment, http,
            static_cast<double>(connections.size())};
}

void PolitePolling(benchmark::State& run) {
    kestrova::bench::ScratchFolder scratch("kestrova-bench-polite");
    setenv("HOME", scratch.path().c_str(), 1);
    for (const char* name : {"XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME"}) {
        unsetenv(name);
    }
    kestrova::CatalogueServer server(Catalogue(scratch.path()).string());
    const std::string host = "127.0.0.1:" + std::to_string(server.Start(0));
    const kestrova::ServerTable table(host, host);
    kestrova::SettingsFile settings(kestrova::SettingsFile::DefaultPath());
    AsItWasTransport asItWasTransport;
    kestrova::CurlTransport transport;

    for (auto _ : run) {
        Window asItWas(asItWasTransport, table, settings);
        Window polite(transport, table, settings);

        const IdleFigures idleAsItWas = IdlePolls(asItWas, server);
        const IdleFigures idlePolite = IdlePolls(polite, server);

        std::vector<double> workAsItWas, workPolite;
        for (int i = 0; i < kArrivals; ++i) {
            server.PublishArrival(0);
            Window* order[2] = {&asItWas, &polite};
            if (i % 2 == 1) {
                std::swap(order[0], order[1]);
            }
            for (Window* window : order) {
                const auto start = Clock::now();
                window->state.Timer1Timer();
                (window == &polite ? workPolite : workAsItWas).push_back(Ms(Clock::now() - start));
            }
        }

        run.counters["idle_bytes_as_it_was"] = idleAsItWas.wireBytes;
        run.counters["idle_bytes_polite"] = idlePolite.wireBytes;
        run.counters["idle_bytes_ratio"] = idlePolite.wireBytes / idleAsItWas.wireBytes;
        run.counters["idle_http_bytes_ratio"] = idlePolite.httpBytes / idleAsItWas.httpBytes;
        run.counters["idle_http_bytes_per_poll_as_it_was"] = idleAsItWas.httpBytes / kIdlePolls;
        run.counters["idle_http_bytes_per_poll_polite"] = idlePolite.httpBytes / kIdlePolls;
        run.counters["idle_connections_as_it_was"] = idleAsItWas.connections;
        run.counters["idle_connections_polite"] = idlePolite.connections;
        const double asItWasMs = Median(workAsItWas);
        const double politeMs = Median(workPolite);
        run.counters["arrival_tick_ms_as_it_was"] = asItWasMs;
        run.counters["arrival_tick_ms_polite"] = politeMs;
        run.counters["arrival_tick_ratio"] = politeMs / asItWasMs;
        run.counters["arrival_to_merge_ratio"] =
            (kPollIntervalMs / 2 + politeMs) / (kPollIntervalMs / 2 + asItWasMs);
        run.counters["merged_as_it_was"] = asItWas.state.CatalogueState().FeedSerial[0] - 100;
        run.counters["merged_polite"] = polite.state.CatalogueState().FeedSerial[0] - 100;
        run.counters["errors_shown"] = static_cast<double>(asItWas.ports.messages.errors.size() +
                                                           polite.ports.messages.errors.size());
    }
    server.Stop();
}
BENCHMARK(PolitePolling)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
