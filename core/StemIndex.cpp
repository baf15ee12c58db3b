/*
 * Maps FileStems to the position of the first record showing them. The constructor makes two
 * passes: one sums the stems' bytes, the next copies each stem into a single block of that size
 * and keys the map by views into it. Find is one hash lookup. FindStems works the other way round:
 * it hashes only the stems asked for, then scans the records once.
 */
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

std::vector<std::optional<std::size_t>> FindStems(const TextList& records, const TextList& stems) {
    constexpr std::size_t kNotSeen = static_cast<std::size_t>(-1);
    std::unordered_map<std::string_view, std::size_t> wanted;
    wanted.reserve(stems.size());
    for (std::size_t i = 0; i < stems.size(); ++i) {
        // Repeated stems share one entry, so every copy gets the same position.
        wanted.try_emplace(stems[i], kNotSeen);
    }
    // Counts distinct stems still unfound; the scan stops early once it reaches zero.
    std::size_t unseen = wanted.size();
    for (std::size_t i = 0; i < records.size() && unseen > 0; ++i) {
        const auto stem = StemOfRecord(records[i]);
        if (!stem) {
            continue;
        }
        const auto found = wanted.find(*stem);
        if (found != wanted.end() && found->second == kNotSeen) {
            found->second = i;  // the first record with the stem wins
            --unseen;
        }
    }
    std::vector<std::optional<std::size_t>> positions;
    positions.reserve(stems.size());
    for (std::size_t i = 0; i < stems.size(); ++i) {
        // The lookup cannot fail, because every stem was inserted above.
        const std::size_t at = wanted.find(stems[i])->second;
        positions.push_back(at == kNotSeen ? std::nullopt : std::optional<std::size_t>(at));
    }
    return positions;
}

}  // namespace kestrova
