#pragma once

#include <cstddef>

namespace kestrova {

// The most bytes the client takes of each server document. A longer document is refused as a
// failed fetch with the error box (see FetchDocument): a broken or hostile server must not be
// able to make the client hold, split and show more than this. A line is never longer than its
// document, so these bound every line too. Each figure is many times what a real catalogue
// publishes.

// The configuration names the categories and four short texts: five categories take about 270
// bytes. The window makes a button and a tab for every category, and a tab bar lays out all
// its tabs again at each one added; at most 1,365 categories fit this bound (three bytes each
// at the least), and those are shown in under half a second.
inline constexpr std::size_t kConfigurationByteLimit = 4 * 1024;

// A category page holds every cell of the category: 100,000 cells take about 5 MB.
inline constexpr std::size_t kPageByteLimit = 32 * 1024 * 1024;

// A change feed holds four lines, the last the cells changed since the previous version: a few
// entries in practice. Its bound is what keeps the longest merge of one poll within about a
// second (bench/change_poll_bench.cpp, MergeLongestFeed).
inline constexpr std::size_t kFeedByteLimit = 256 * 1024;

}  // namespace kestrova
