// The zone's figures, each against a yardstick measured in the same run:
//
// - Building the zone cells of 10,000 chosen stems in a 100,000-cell category, and ticking
//   them for "增减我的图片", against one SplitText of that category's page line (the least a
//   load of the category costs). One index of the category serves all stems; a scan per stem
//   would cost thousands of splits.
// - Writing one value into a zone file of 1,000 users, against writing the same bytes with
//   write, flush and rename (the least an atomic replace costs).

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/BenchStats.h"
#include "bench/catalogue_generator.h"
#include "core/Catalogue.h"
#include "core/Marks.h"
#include "core/ZoneCells.h"
#include "platform/TextRecords.h"
#include "zone/ZoneEditing.h"
#include "zone/ZoneSelection.h"
#include "zone/ZoneStore.h"

namespace {

using kestrova::bench::Median;
using kestrova::bench::Us;
using Clock = std::chrono::steady_clock;

constexpr int kCells = 100'000;
constexpr std::size_t kStems = 10'000;
constexpr int kUsers = 1'000;
constexpr int kIterations = 20;

// Generated once per process on first call and then shared, so neither the catalogue set-up nor
// any timed split pays for building the page; only the page document's first line is kept.
const std::string& PageLine() {
    static const std::string line = [] {
        kestrova::bench::CatalogueShape shape;
        const kestrova::bench::CategoryDocuments docs =
            kestrova::bench::MakeCategoryDocuments(shape, 0, kCells, shape.recent);
        return std::string(kestrova::ReadLines(docs.page).at(0));
    }();
    return line;
}

// A category of the page's cells, with 10,000 picture stems chosen, spread over it.
kestrova::Catalogue ZoneCatalogue() {
    kestrova::Catalogue catalogue;
    // A single category, so every [0] below refers to it.
    catalogue.SetCategories(kestrova::TextList::from({"a|a|.jpg"}));
    kestrova::TextList cells = kestrova::SplitText(PageLine(), ",");
    // The count is taken before the move, since cells is moved-from afterwards.
    const std::size_t count = cells.size();
    catalogue.CellList[0] = std::move(cells);
    // The marks are sized for all count cells; the check after the timed loop walks every one of
    // them.
    kestrova::CoverCellsWithMarks(catalogue.ZoneMarks[0], count);
    // Takes every seventh cell that holds a '|', stopping at 10,000 stems. With 100,000 cells
    // there are 14,286 candidates (0, 7, …, 99,995), so the cap is reached only if at least 10,000
    // of them hold a '|'; otherwise BM_ZoneCells skips with an error.
    for (std::size_t i = 0; catalogue.ZoneList[0].size() < kStems && i < count; i += 7) {
        const std::string_view record = (*catalogue.CellList[0])[i];
        if (record.find('|') != std::string_view::npos) {
            catalogue.ZoneList[0].push_back(catalogue.CellStemAt(i));
        }
    }
    return catalogue;
}

void BM_ZoneCells(benchmark::State& state) {
    // Built once, outside the timed loop, so each round times only the split, the build and the
    // ticking.
    kestrova::Catalogue catalogue = ZoneCatalogue();
    if (catalogue.CellList[0]->size() != static_cast<std::size_t>(kCells) ||
        catalogue.ZoneList[0].size() != kStems) {
        state.SkipWithError("the generated category is not the stated size");
        return;
    }
    std::vector<double> split, build, mark;
    // Three steps run back to back in each round, so all three share the same conditions; the
    // ratios come from medians over the rounds.
    for (auto _ : state) {
        const auto t0 = Clock::now();
        const kestrova::TextList cells = kestrova::SplitText(PageLine(), ",");
        benchmark::DoNotOptimize(cells.size());
        const auto t1 = Clock::now();
        const kestrova::TextList zone = kestrova::BuildZoneCells(catalogue, catalogue.ZoneList[0]);
        const auto t2 = Clock::now();
        // This changes the catalogue's marks in every round. The tick count below is checked once,
        // on the marks as the last round left them.
        kestrova::MarkZoneSelection(catalogue);
        const auto t3 = Clock::now();
        if (zone.size() != kStems) {
            state.SkipWithError("the zone cells do not match the selection");
            return;
        }
        split.push_back(Us(t1 - t0));
        build.push_back(Us(t2 - t1));
        mark.push_back(Us(t3 - t2));
    }
    // Exactly kStems cells must be ticked, so both a missed stem and an extra tick fail the run.
    std::size_t ticked = 0;
    for (std::size_t i = 0; i < catalogue.ZoneMarks[0]->size(); ++i) {
        ticked += kestrova::IsMarked(catalogue.ZoneMarks[0], i);
    }
    if (ticked != kStems) {
        state.SkipWithError("not every chosen stem was ticked");
        return;
    }
    const double splitUs = Median(split);
    state.counters["split_us"] = splitUs;
    // Both ratios divide by the split median. For example, a 40,000 us split and an 8,000 us build
    // give build_over_split 0.2.
    state.counters["build_over_split"] = Median(build) / splitUs;
    state.counters["modify_over_split"] = Median(mark) / splitUs;
}

// The yardstick: the same bytes written to a temporary file, flushed, renamed over the file.
void WriteFlushRename(const std::string& path, const std::string& bytes) {
    // The temporary file sits beside the target, so the rename replaces it within one directory.
    const std::string temporary = path + ".tmp";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // The steps short-circuit in order: write, fsync, close, rename. The first one that fails
    // stops the rest and throws.
    if (fd < 0 || ::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()) ||
        ::fsync(fd) != 0 || ::close(fd) != 0 || std::rename(temporary.c_str(), path.c_str()) != 0) {
        throw std::runtime_error("the yardstick could not write " + temporary);
    }
}

void BM_ZoneFileWrite(benchmark::State& state) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                         ("kestrova-zone-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    const std::string path = (folder / "MySelect.ini").string();
    std::string file;
    // Each user gets a section header, a UserPassword line and a UserSelect of 40 stems ending in
    // "|"; file_kb reports the resulting size.
    for (int u = 0; u < kUsers; ++u) {
        file += "[QUILMARET_user" + std::to_string(u) + "]\r\nUserPassword=pbkdf2-sha256$600000$" +
                std::string(32, 'a') + "$" + std::string(64, 'b') + "\r\nUserSelect=";
        for (int s = 0; s < 40; ++s) {
            file += "A" + std::to_string(u * 40 + s) + ",";
        }
        file += "|\r\n";
    }
    // Written in full before ZoneStore opens it, so the store starts from all 1,000 users.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << file;
    kestrova::ZoneStore store(path);
    const std::string yardstickPath = (folder / "yardstick.ini").string();
    std::vector<double> write, yardstick;
    int round = 0;
    for (auto _ : state) {
        // The round number makes each value differ, so every Write changes the file rather than
        // storing an equal value.
        const std::string value = "A" + std::to_string(round++) + ",|";
        const auto t0 = Clock::now();
        store.Write("QUILMARET_user500", "UserSelect", value);
        const auto t1 = Clock::now();
        // Writes the whole original file, so the yardstick moves as many bytes as one full rewrite
        // of it.
        WriteFlushRename(yardstickPath, file);
        const auto t2 = Clock::now();
        // Reads back the written key and also the last user's untouched one. That UserSelect holds
        // 40 stems, far more than 40 characters, so a write that dropped or cut later sections
        // fails here.
        if (store.Read("QUILMARET_user500", "UserSelect") != value ||
            store.Read("QUILMARET_user999", "UserSelect").size() < 40) {
            state.SkipWithError("the write lost a value");
            // Breaks rather than returns, so the folder below is still removed.
            break;
        }
        write.push_back(Us(t1 - t0));
        yardstick.push_back(Us(t2 - t1));
    }
    std::filesystem::remove_all(folder);
    const double yardstickUs = Median(yardstick);
    state.counters["file_kb"] = static_cast<double>(file.size()) / 1024;
    state.counters["write_us"] = Median(write);
    state.counters["write_over_yardstick"] = Median(write) / yardstickUs;
}

}  // namespace

// Both run a fixed kIterations rounds, so each median comes from 20 samples.
BENCHMARK(BM_ZoneCells)->Iterations(kIterations)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ZoneFileWrite)->Iterations(kIterations)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
