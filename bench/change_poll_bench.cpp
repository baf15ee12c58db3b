// The change poll's own cost, without the network: the window state fetches its documents
// from an in-memory transport, so what is timed is the poll's decision and the merge.
//
// PollNothingNew: a tick whose feed has not moved on, in a 1,000-cell and a 100,000-cell
// category, timed alternately in the same run. Such a tick must cost the same whatever the
// category's size: the figure is the ratio of the two medians.
//
// MergeEntries: change lists of 1,000 and 10,000 entries merged into a 100,000-cell category
// whose software list holds 10,000 rows, and 1,000 entries into a 20,000-cell category with the
// same list, timed alternately. Every entry names a cell with a row in both lists, so each one
// removes its rows and makes new ones and the lists keep their size from one merge to the next.
// The figures are the ratio for ten times the entries (linear: about 10) and the ratio between
// the two category sizes (independent of the size: about 1).
//
// MergeLongestFeed: the longest change lists a feed within its bound (kFeedByteLimit) can
// carry, merged into the same 100,000-cell category: the recent list's cells in turn, each
// entry taking a row of its cell from both lists and making a new one, and the most entries
// the bound allows, one single-digit cell over and over, each entry adding a row to the
// software list. The figure is how long the merge holds the window, in milliseconds; the
// bound is chosen to keep it within about a second.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/BenchStats.h"
#include "bench/catalogue_generator.h"
#include "core/DocumentLimits.h"
#include "net/HttpTransport.h"
#include "net/ServerTable.h"
#include "platform/ProgramVersion.h"
#include "platform/SettingsFile.h"
#include "platform/TextRecords.h"
#include "presentation/MainWindowState.h"
#include "tests/support/Fakes.h"
#include "tests/support/WiredPorts.h"

namespace {

using kestrova::bench::Median;
using kestrova::bench::Us;

using Clock = std::chrono::steady_clock;

// Serves documents from memory by their path under the base URL ("qv/Changer0.dat").
class MemoryTransport : public kestrova::HttpTransport {
  public:
    std::map<std::string, std::string> documents;
    std::size_t served = 0;  // requests answered with a document

    std::unique_ptr<kestrova::HttpClient> NewClient() override {
        return std::make_unique<Client>(*this);
    }

  private:
    class Client : public kestrova::HttpClient {
      public:
        explicit Client(MemoryTransport& server) : server_(server) {}
        kestrova::HttpResponse Get(const kestrova::HttpRequest& request) override {
            kestrova::HttpResponse response;
            const std::size_t at = request.url.rfind("/qv/");
            const auto found = at == std::string::npos
                                   ? server_.documents.end()
                                   : server_.documents.find(request.url.substr(at + 1));
            response.status = found == server_.documents.end() ? 404 : 200;
            response.complete = true;
            if (found != server_.documents.end()) {
                response.body = found->second;
                ++server_.served;
            }
            return response;
        }

      private:
        MemoryTransport& server_;
    };
};

// A started window state with fake ports, in a home folder of its own, whose category 0 has
// the given cells and recent entries.
struct Window {
    Window(int cells, int recent) : home("kestrova-bench-poll") {
        setenv("HOME", home.path().c_str(), 1);
        for (const char* name : {"XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME"}) {
            unsetenv(name);
        }
        kestrova::bench::CatalogueShape shape;
        shape.categories = 2;
        shape.cells = cells;
        shape.recent = recent;
        shape.version = kestrova::ProgramVersion();
        const kestrova::bench::CategoryDocuments big =
            kestrova::bench::MakeCategoryDocuments(shape, 0, cells, recent);
        const kestrova::bench::CategoryDocuments small =
            kestrova::bench::MakeCategoryDocuments(shape, 1, shape.smallCells, shape.smallRecent);
        transport.documents = {{"qv/config.xml", kestrova::bench::MakeConfiguration(shape)},
                               {"qv/Page0.dat", big.page},
                               {"qv/Changer0.dat", big.feed},
                               {"qv/Page1.dat", small.page},
                               {"qv/Changer1.dat", small.feed}};
        settings = std::make_unique<kestrova::SettingsFile>(kestrova::SettingsFile::DefaultPath());
        state = std::make_unique<kestrova::MainWindowState>(
            kestrova::testing::WiredPorts(ports, transport, *settings), table);
        state->StartUp();
    }

    // Why the started window cannot be measured, or "" when it can.
    std::string Problem(std::size_t cells, std::size_t mainRows) const {
        if (!ports.messages.errors.empty()) {
            return "start-up showed an error: " + ports.messages.errors.front();
        }
        const auto& list = state->CatalogueState().CellList;
        if (list.empty() || !list[0] || list[0]->size() != cells) {
            return "start-up did not load every cell of category 0";
        }
        if (state->LatestUploads().ListMain().size() != mainRows) {
            return "the software list does not hold a row per recent entry";
        }
        return {};
    }

    kestrova::bench::ScratchFolder home;
    MemoryTransport transport;
    kestrova::ServerTable table{"memory", "memory"};
    std::unique_ptr<kestrova::SettingsFile> settings;
    kestrova::testing::FakeWindowPorts ports;
    std::unique_ptr<kestrova::MainWindowState> state;
};

constexpr int kSmallCells = 1'000;
constexpr int kLargeCells = 100'000;
constexpr int kMidCells = 20'000;
constexpr int kMainRows = 10'000;

void BM_PollNothingNew(benchmark::State& state) {
    Window small(kSmallCells, 20);
    Window large(kLargeCells, 1'000);
    for (const auto& [window, cells, rows] :
         {std::tuple{&small, kSmallCells, 20}, std::tuple{&large, kLargeCells, 1'000}}) {
        const std::string problem =
            window->Problem(static_cast<std::size_t>(cells), static_cast<std::size_t>(rows));
        if (!problem.empty()) {
            state.SkipWithError(problem.c_str());
            return;
        }
    }
    const std::int32_t smallSerial = small.state->CatalogueState().FeedSerial[0];
    const std::int32_t largeSerial = large.state->CatalogueState().FeedSerial[0];
    const std::size_t served = small.transport.served + large.transport.served;
    std::vector<double> smallUs, largeUs;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        small.state->Timer1Timer();
        const auto t1 = Clock::now();
        large.state->Timer1Timer();
        const auto t2 = Clock::now();
        smallUs.push_back(Us(t1 - t0));
        largeUs.push_back(Us(t2 - t1));
    }
    if (small.state->CatalogueState().FeedSerial[0] != smallSerial ||
        large.state->CatalogueState().FeedSerial[0] != largeSerial ||
        small.ports.busyPopup.shows != 0 || large.ports.busyPopup.shows != 0 ||
        small.ports.sound.plays != 0 || large.ports.sound.plays != 0) {
        state.SkipWithError("a poll of an unchanged feed changed something");
        return;
    }
    if (small.transport.served + large.transport.served != served + 2 * smallUs.size() ||
        small.ports.lifetime.ending || large.ports.lifetime.ending ||
        !small.ports.messages.messages.empty() || !large.ports.messages.messages.empty()) {
        state.SkipWithError("a poll did not fetch its feed once");
        return;
    }
    state.counters["small_1k_us"] = Median(smallUs);
    state.counters["large_100k_us"] = Median(largeUs);
    state.counters["ratio_100k_over_1k"] = Median(largeUs) / Median(smallUs);
}

// The first `count` entries of the category's recent list, as a change list.
kestrova::TextList Changes(const kestrova::MainWindowState& window, std::size_t count) {
    kestrova::TextList changes;
    const kestrova::TextList& recent = *window.CatalogueState().RecentList[0];
    for (std::size_t i = 0; i < count && i < recent.size(); ++i) {
        changes.push_back(recent[i]);
    }
    return changes;
}

void BM_MergeEntries(benchmark::State& state) {
    Window large(kLargeCells, kMainRows);
    Window mid(kMidCells, kMainRows);
    for (const auto& [window, cells] :
         {std::pair{&large, kLargeCells}, std::pair{&mid, kMidCells}}) {
        const std::string problem =
            window->Problem(static_cast<std::size_t>(cells), static_cast<std::size_t>(kMainRows));
        if (!problem.empty()) {
            state.SkipWithError(problem.c_str());
            return;
        }
    }
    const kestrova::TextList thousand = Changes(*large.state, 1'000);
    const kestrova::TextList tenThousand = Changes(*large.state, 10'000);
    const kestrova::TextList midThousand = Changes(*mid.state, 1'000);
    std::vector<double> oneK, tenK, midOneK;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        large.state->MergeChanges(0, thousand);
        const auto t1 = Clock::now();
        large.state->MergeChanges(0, tenThousand);
        const auto t2 = Clock::now();
        mid.state->MergeChanges(0, midThousand);
        const auto t3 = Clock::now();
        oneK.push_back(Us(t1 - t0));
        tenK.push_back(Us(t2 - t1));
        midOneK.push_back(Us(t3 - t2));
        for (const Window* w : {&large, &mid}) {
            if (w->state->LatestUploads().ListMain().size() !=
                    static_cast<std::size_t>(kMainRows) ||
                w->state->LatestUploads().TopList().size() > 45) {
                state.SkipWithError("a merge left the lists at another size");
                return;
            }
        }
    }
    state.counters["merge_1k_us"] = Median(oneK);
    state.counters["merge_10k_us"] = Median(tenK);
    state.counters["ratio_10k_over_1k"] = Median(tenK) / Median(oneK);
    state.counters["merge_1k_in_20k_cells_us"] = Median(midOneK);
    state.counters["ratio_100k_over_20k_cells"] = Median(oneK) / Median(midOneK);
    state.counters["us_per_entry_10k"] = Median(tenK) / 10'000;
}

// 1,000 arrivals merged into a software list of 10,000 rows and into one of 100, in categories
// of the same 20,000 cells, timed alternately. The arrivals name the same 1,000 picture cells
// in both, so after the first merge (not timed) each list has 1,000 more rows and every later
// merge takes those rows out and puts them back in their places. The figure is the ratio of
// the two medians: a list kept in order by insertion costs about the same whatever its length.
void BM_MergeIntoListSizes(benchmark::State& state) {
    Window longList(kMidCells, 10'000);
    Window shortList(kMidCells, 100);
    for (const auto& [window, rows] : {std::pair{&longList, 10'000}, std::pair{&shortList, 100}}) {
        const std::string problem =
            window->Problem(static_cast<std::size_t>(kMidCells), static_cast<std::size_t>(rows));
        if (!problem.empty()) {
            state.SkipWithError(problem.c_str());
            return;
        }
    }
    kestrova::TextList arrivals;
    const kestrova::TextList& cells = *longList.state->CatalogueState().CellList[0];
    for (std::size_t i = cells.size() / 2; i < cells.size() && arrivals.size() < 1'000; ++i) {
        if (cells[i].find('|') != std::string_view::npos && !cells[i].ends_with("|-1")) {
            arrivals.push_back(std::to_string(i));
        }
    }
    longList.state->MergeChanges(0, arrivals);
    shortList.state->MergeChanges(0, arrivals);
    const std::size_t longRows = longList.state->LatestUploads().ListMain().size();
    const std::size_t shortRows = shortList.state->LatestUploads().ListMain().size();
    std::vector<double> longUs, shortUs;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        longList.state->MergeChanges(0, arrivals);
        const auto t1 = Clock::now();
        shortList.state->MergeChanges(0, arrivals);
        const auto t2 = Clock::now();
        longUs.push_back(Us(t1 - t0));
        shortUs.push_back(Us(t2 - t1));
        if (longList.state->LatestUploads().ListMain().size() != longRows ||
            shortList.state->LatestUploads().ListMain().size() != shortRows) {
            state.SkipWithError("a merge left the software list at another size");
            return;
        }
    }
    state.counters["arrivals"] = static_cast<double>(arrivals.size());
    state.counters["long_rows"] = static_cast<double>(longRows);
    state.counters["short_rows"] = static_cast<double>(shortRows);
    state.counters["long_list_us"] = Median(longUs);
    state.counters["short_list_us"] = Median(shortUs);
    state.counters["ratio_10k_over_100_rows"] = Median(longUs) / Median(shortUs);
}

// Entries joined by "," until the change line fills what a feed at its bound leaves for it.
kestrova::TextList LongestChangeList(const std::function<std::string_view(std::size_t)>& entry) {
    constexpr std::size_t kOtherLines = 64;  // stamp, serial and time, with their line breaks
    const std::size_t room = kestrova::kFeedByteLimit - kOtherLines;
    std::string line;
    for (std::size_t i = 0;; ++i) {
        const std::string_view next = entry(i);
        if (line.size() + next.size() + 1 > room) {
            break;
        }
        line.append(next).append(1, ',');
    }
    return kestrova::SplitText(line, ",");
}

void BM_MergeLongestFeed(benchmark::State& state) {
    Window large(kLargeCells, kMainRows);
    const std::string problem = large.Problem(kLargeCells, kMainRows);
    if (!problem.empty()) {
        state.SkipWithError(problem.c_str());
        return;
    }
    const kestrova::TextList& recent = *large.state->CatalogueState().RecentList[0];
    const kestrova::TextList& cells = *large.state->CatalogueState().CellList[0];
    std::string digit;
    for (std::size_t i = 0; i < 10 && digit.empty(); ++i) {
        if (cells[i].find('|') != std::string_view::npos) {
            digit = std::to_string(i);
        }
    }
    if (digit.empty()) {
        state.SkipWithError("no picture cell among the first ten");
        return;
    }
    const kestrova::TextList turns =
        LongestChangeList([&](std::size_t i) { return recent[i % recent.size()]; });
    const kestrova::TextList repeated =
        LongestChangeList([&](std::size_t) { return std::string_view(digit); });
    std::vector<double> turnsMs, repeatedMs;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        large.state->MergeChanges(0, turns);
        const auto t1 = Clock::now();
        large.state->MergeChanges(0, repeated);
        const auto t2 = Clock::now();
        turnsMs.push_back(Us(t1 - t0) / 1000);
        repeatedMs.push_back(Us(t2 - t1) / 1000);
        if (!large.ports.messages.errors.empty()) {
            state.SkipWithError("a merge showed an error");
            return;
        }
    }
    state.counters["turns_entries"] = static_cast<double>(turns.size());
    state.counters["turns_ms"] = Median(turnsMs);
    state.counters["repeated_entries"] = static_cast<double>(repeated.size());
    state.counters["repeated_ms"] = Median(repeatedMs);
    state.counters["repeated_ms_last"] = repeatedMs.back();
    state.counters["software_rows_after"] =
        static_cast<double>(large.state->LatestUploads().ListMain().size());
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RegisterBenchmark("PollNothingNew", BM_PollNothingNew)
        ->Iterations(20'000)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("MergeEntries", BM_MergeEntries)
        ->Iterations(7)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("MergeIntoListSizes", BM_MergeIntoListSizes)
        ->Iterations(7)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("MergeLongestFeed", BM_MergeLongestFeed)
        ->Iterations(3)
        ->Unit(benchmark::kMillisecond);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
