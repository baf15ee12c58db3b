#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>

namespace kestrova {

// The speed-test file under the base URL in use.
inline constexpr const char* kSpeedTestPath = "/qv/tsspeed.dat";

// The speed test's own read time-out: a server that stops sending fails the test after this
// long without a byte instead of blocking the window for good.
inline constexpr std::chrono::milliseconds kSpeedTestReadTimeout{30000};
// And for the whole test, so that a server trickling its bytes cannot hold the click forever.
inline constexpr std::chrono::milliseconds kSpeedTestOverallTimeout{5 * 60 * 1000};

// The rate shown for a transfer that took `elapsedMs`: 1000000 div d, with d at least 1 ms,
// as text followed by " KB/s" (1500 ms gives "666 KB/s"). The file's size is not known, so
// the figure is only comparable between runs of the same file.
std::string SpeedText(std::int64_t elapsedMs);

// Which library's labels show the result: ServerIndex mod 3 (libraries 1, 2 and 3 of either
// network).
std::size_t SpeedLabelIndex(std::int32_t serverIndex);

}  // namespace kestrova
