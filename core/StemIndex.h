#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/TextList.h"

namespace kestrova {

// A hash index from FileStem to cell position, for callers that look up many stems in one
// category at once (a feed of changes, a batch of downloads), where one linear scan per stem
// would be quadratic. Find gives exactly what a scan of the records would: the first record
// whose stem equals the text byte for byte, records without a TAB passed over.
//
// The index copies the stems it needs, so it stays valid when the records change, but then it
// describes the records as they were when it was built.
class StemIndex {
  public:
    explicit StemIndex(const TextList& records);

    StemIndex(StemIndex&&) noexcept = default;
    StemIndex& operator=(StemIndex&&) noexcept = default;
    StemIndex(const StemIndex&) = delete;
    StemIndex& operator=(const StemIndex&) = delete;
    ~StemIndex() = default;

    std::optional<std::size_t> Find(std::string_view stem) const;

  private:
    // The keys are views into stems_, a heap block that moving the index does not relocate.
    std::unique_ptr<char[]> stems_;
    std::unordered_map<std::string_view, std::size_t> positions_;
};

// The position of each of the stems among the records, as StemIndex::Find would give it, in
// the stems' order (nothing for a stem that names no record). Indexes the stems asked for
// rather than the records, so a few thousand stems in a category of a hundred thousand cells
// cost one pass over the records and a hash lookup per record.
std::vector<std::optional<std::size_t>> FindStems(const TextList& records, const TextList& stems);

}  // namespace kestrova
