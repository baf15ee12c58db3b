#include "core/StemIndex.h"

#include <cstring>

#include "core/CellLookup.h"

namespace kestrova {

StemIndex::StemIndex(const TextList& records) {
    std::size_t stemBytes = 0;
    for (std::size_t i = 0; i < records.size(); ++i) {
        if (const auto stem = StemOfRecord(records[i])) {
            stemBytes += stem->size();
        }
    }
    // One block sized up front so the views taken into it below never move.
    stems_ = std::make_unique<char[]>(stemBytes == 0 ? 1 : stemBytes);
    positions_.reserve(records.size());
    char* next = stems_.get();
    for (std::size_t i = 0; i < records.size(); ++i) {
        const auto stem = StemOfRecord(records[i]);
        if (!stem) {
            continue;
        }
        std::memcpy(next, stem->data(), stem->size());
        // try_emplace keeps the earlier position of a repeated stem: the first match wins.
        positions_.try_emplace(std::string_view(next, stem->size()), i);
        next += stem->size();
    }
}

std::optional<std::size_t> StemIndex::Find(std::string_view stem) const {
    const auto found = positions_.find(stem);
    if (found == positions_.end()) {
        return std::nullopt;
    }
    return found->second;
}

}  // namespace kestrova
