// Cutting a category page line into its records, measured against the least any split must
// do: one memchr pass over the same bytes counting separators.
//
// The page line is generated in memory: 100,000 records "<i>\tA<i>|<title>|<time>" joined by
// ",", each title eight GBK characters, about 4.5 MB in all.

#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/TextRecords.h"

namespace {

constexpr int kRecords = 100'000;

const std::string& PageLine() {
    static const std::string line = [] {
        // Two-byte GBK characters: 图 库 人 物 风 景 山 水 花 鸟 春 夏 秋 冬 天 地.
        constexpr std::array<std::string_view, 16> kChars = {
            "\xCD\xBC", "\xBF\xE2", "\xC8\xCB", "\xCE\xEF", "\xB7\xE7", "\xBE\xB0",
            "\xC9\xBD", "\xCB\xAE", "\xBB\xA8", "\xC4\xF1", "\xB4\xBA", "\xCF\xC4",
            "\xC7\xEF", "\xB6\xAC", "\xCC\xEC", "\xB5\xD8"};
        std::string out;
        out.reserve(static_cast<std::size_t>(kRecords) * 48);
        for (int i = 0; i < kRecords; ++i) {
            if (i > 0) {
                out += ',';
            }
            out += std::to_string(i);
            out += "\tA";
            out += std::to_string(i);
            out += '|';
            for (int c = 0; c < 8; ++c) {
                out += kChars[static_cast<std::size_t>(i * 7 + c * 3) % kChars.size()];
            }
            out += "|2026-12-15 18:30";
        }
        return out;
    }();
    return line;
}

std::size_t CountSeparators(std::string_view text, char separator) {
    std::size_t count = 0;
    const char* at = text.data();
    const char* const end = at + text.size();
    while (const void* hit = std::memchr(at, separator, static_cast<std::size_t>(end - at))) {
        ++count;
        at = static_cast<const char*>(hit) + 1;
    }
    return count;
}

void BM_MemchrBaseline(benchmark::State& state) {
    const std::string& line = PageLine();
    for (auto _ : state) {
        benchmark::DoNotOptimize(CountSeparators(line, ','));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * line.size()));
}

void BM_SplitText(benchmark::State& state) {
    const std::string& line = PageLine();
    for (auto _ : state) {
        kestrova::TextList records = kestrova::SplitText(line, ",");
        benchmark::DoNotOptimize(records);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * line.size()));
}

// Both passes in every iteration, so the ratio compares them under the same conditions
// (caches, frequency, neighbours on the machine). The split's time includes storing the
// records and releasing them again, as a page load replacing the previous list does.
void BM_SplitVsBaseline(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    const std::string& line = PageLine();
    Clock::duration baseline{}, split{};
    std::size_t heldBytes = 0;
    std::size_t records = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        benchmark::DoNotOptimize(CountSeparators(line, ','));
        const auto t1 = Clock::now();
        {
            kestrova::TextList list = kestrova::SplitText(line, ",");
            benchmark::DoNotOptimize(list);
            heldBytes = list.bytes_held();
            records = list.size();
        }
        const auto t2 = Clock::now();
        baseline += t1 - t0;
        split += t2 - t1;
    }
    state.counters["split_over_memchr"] = std::chrono::duration<double>(split).count() /
                                          std::chrono::duration<double>(baseline).count();
    state.counters["held_over_line"] =
        static_cast<double>(heldBytes) / static_cast<double>(line.size());
    state.counters["line_MB"] = static_cast<double>(line.size()) / 1e6;
    state.counters["records"] = static_cast<double>(records);
}

BENCHMARK(BM_MemchrBaseline)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SplitText)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SplitVsBaseline)->Unit(benchmark::kMicrosecond);

}  // namespace
