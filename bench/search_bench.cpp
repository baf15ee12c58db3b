// The search of a 100,000-cell category against its yardstick, measured in the same run: one
// plain memmem of the query over every record's bytes, the least any search that looks at the
// texts must do. The search itself has more to do per record (find the TAB and the "|"s, compare
// the FileStem, look in the Title only), so the figure to watch is the ratio.
//
// Three queries: a FileStem that names one cell, a title word that about a fifth of the cells
// hold, and a text that no cell holds. Each is also measured with the results put into a grid,
// as the picture tab's search does (no Qt here).

#include <benchmark/benchmark.h>
#include <string.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "bench/BenchStats.h"
#include "bench/catalogue_generator.h"
#include "core/CellGrid.h"
#include "core/Search.h"
#include "platform/TextRecords.h"

namespace {

using kestrova::bench::Median;
using kestrova::bench::Us;

using Clock = std::chrono::steady_clock;

constexpr int kCells = 100'000;
constexpr int kIterations = 100;

const kestrova::TextList& Cells() {
    static const kestrova::TextList cells = [] {
        kestrova::bench::CatalogueShape shape;
        const kestrova::bench::CategoryDocuments docs =
            kestrova::bench::MakeCategoryDocuments(shape, 0, kCells, shape.recent);
        return kestrova::SplitText(kestrova::ReadLines(docs.page).at(0), ",");
    }();
    return cells;
}

// The yardstick: the records that hold the query's bytes anywhere.
std::size_t MemmemPass(const kestrova::TextList& cells, std::string_view query) {
    std::size_t hits = 0;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const std::string_view record = cells[i];
        hits += memmem(record.data(), record.size(), query.data(), query.size()) != nullptr;
    }
    return hits;
}

kestrova::TextList Results(const kestrova::TextList& cells, const std::vector<std::size_t>& found) {
    kestrova::TextList results;
    for (const std::size_t i : found) {
        results.push_back(cells[i]);
    }
    return results;
}

void BM_Search(benchmark::State& state, std::string query, std::size_t fewestMatches) {
    const kestrova::TextList& cells = Cells();
    if (cells.size() != static_cast<std::size_t>(kCells)) {
        state.SkipWithError("the generated page does not hold 100,000 cells");
        return;
    }
    kestrova::CellGrid grid;
    std::vector<double> search, searchAndFill, yardstick;
    std::size_t matches = 0, hits = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        hits = MemmemPass(cells, query);
        benchmark::DoNotOptimize(hits);
        const auto t1 = Clock::now();
        const std::vector<std::size_t> found = kestrova::SearchRecords(cells, query);
        benchmark::DoNotOptimize(found.data());
        const auto t2 = Clock::now();
        const std::vector<std::size_t> again = kestrova::SearchRecords(cells, query);
        grid.Fill(Results(cells, again));
        const auto t3 = Clock::now();
        matches = found.size();
        // Every match holds the query's bytes, so the yardstick finds at least as many.
        if (matches < fewestMatches || matches > hits || grid.TextCount() != matches) {
            state.SkipWithError("the search did not find what the catalogue holds");
            return;
        }
        yardstick.push_back(Us(t1 - t0));
        search.push_back(Us(t2 - t1));
        searchAndFill.push_back(Us(t3 - t2));
    }
    const double memmemUs = Median(yardstick);
    state.counters["memmem_us"] = memmemUs;
    state.counters["search_us"] = Median(search);
    state.counters["search_over_memmem"] = Median(search) / memmemUs;
    state.counters["with_grid_over_memmem"] = Median(searchAndFill) / memmemUs;
    state.counters["matches"] = static_cast<double>(matches);
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    const struct {
        const char* name;
        std::string query;
        std::size_t fewestMatches;
    } queries[] = {
        {"Search/FileStem", "A54321", 1},
        {"Search/TitleWord", "\xD7\xA1\xD5\xAC\xC2\xA5", kCells / 10},  // 住宅楼
        {"Search/NoMatch", "\xC3\xBB\xD3\xD0", 0},                      // 没有
    };
    for (const auto& q : queries) {
        benchmark::RegisterBenchmark(q.name, BM_Search, q.query, q.fewestMatches)
            ->Iterations(kIterations)
            ->Unit(benchmark::kMicrosecond);
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
