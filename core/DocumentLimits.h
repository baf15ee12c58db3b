#pragma once

#include <cstddef>

namespace kestrova {

// The most bytes the client takes of each server document. A longer document is refused as a
// failed fetch with the error box (see FetchDocument): a broken or hostile server must not be
// able to make the client hold, split and show more than this. A line is never longer than its
// document, so these bound every line too. Each figure is many times what a real catalogue
// publishes.

// The configuration names the categories and four short texts. A category's entry (a name of a
// few Chinese characters, a short directory, a four-byte suffix) takes 15 to 30 bytes, so this
// bound takes some 10,000 categories, far more than any catalogue publishes; at its worst (three
// bytes an entry) it names 87,381. Reading the document, sizing the catalogue and building the
// category bar and the software tab's category tabs take time linear in the number of
// categories: 87,000 are read and shown in well under a second.
inline constexpr std::size_t kConfigurationByteLimit = std::size_t{256} * 1024;

// A category page holds every cell of the category: 100,000 cells take about 5 MB.
inline constexpr std::size_t kPageByteLimit = std::size_t{32} * 1024 * 1024;

// A change feed holds four lines, the last the cells changed since the previous version: a few
// entries in practice. Its bound is what keeps the longest merge of one poll within about a
// second (bench/change_poll_bench.cpp, MergeLongestFeed).
inline constexpr std::size_t kFeedByteLimit = std::size_t{256} * 1024;

}  // namespace kestrova
