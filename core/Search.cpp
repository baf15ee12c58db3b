#include "core/Search.h"

#include <cstring>
#include <string>

#include "platform/ReadError.h"

namespace kestrova {

namespace {

constexpr char kNumberSeparator = '\t';
constexpr char kFieldSeparator = '|';

bool HoldsFieldSeparator(std::string_view text) {
    return text.find(kFieldSeparator) != std::string_view::npos;
}

// Titles are short, so a plain scan for the query's first byte beats a general substring
// search, whose set-up per call costs more than the title's few bytes. A long title goes to
// memmem, which stays linear whatever the bytes.
constexpr std::size_t kShortTitle = 64;

bool Contains(std::string_view text, std::string_view part) {
    if (part.size() > text.size()) {
        return false;
    }
    if (text.size() > kShortTitle) {
        return ::memmem(text.data(), text.size(), part.data(), part.size()) != nullptr;
    }
    const char first = part.front();
    const std::size_t lastStart = text.size() - part.size();
    for (std::size_t i = 0; i <= lastStart; ++i) {
        if (text[i] == first &&
            std::memcmp(text.data() + i + 1, part.data() + 1, part.size() - 1) == 0) {
            return true;
        }
    }
    return false;
}

[[noreturn]] void MissingField() {
    throw ReadError("List index out of bounds (1)");
}

}  // namespace

bool RecordMatches(std::string_view record, std::string_view query) {
    // One pass over the record's bytes up to the end of the Title. The content is field 1 of
    // the record split at TAB (from the first TAB to the next), the FileStem and the Title
    // fields 0 and 1 of the content split at "|".
    const std::size_t size = record.size();
    std::size_t tab = 0;
    while (tab < size && record[tab] != kNumberSeparator) {
        ++tab;
    }
    if (tab == size) {
        if (!HoldsFieldSeparator(record)) {
            return false;  // a caption cell, or an empty record
        }
        MissingField();
    }
    std::size_t bar = tab + 1;
    while (bar < size && record[bar] != kFieldSeparator && record[bar] != kNumberSeparator) {
        ++bar;
    }
    if (bar == size || record[bar] == kNumberSeparator) {
        // The content holds no "|": a caption cell, unless the record has a "|" elsewhere
        // (before the TAB or after a second one), whose split would lack the Title.
        if (!HoldsFieldSeparator(record)) {
            return false;
        }
        MissingField();
    }
    if (record.substr(tab + 1, bar - tab - 1) == query) {
        return true;  // the FileStem
    }
    std::size_t titleEnd = bar + 1;
    while (titleEnd < size && record[titleEnd] != kFieldSeparator &&
           record[titleEnd] != kNumberSeparator) {
        ++titleEnd;
    }
    return Contains(record.substr(bar + 1, titleEnd - bar - 1), query);
}

std::vector<std::size_t> SearchRecords(const TextList& records, std::string_view query,
                                       std::size_t limit) {
    std::vector<std::size_t> found;
    for (std::size_t i = 0; i < records.size() && found.size() < limit; ++i) {
        if (RecordMatches(records[i], query)) {
            found.push_back(i);
        }
    }
    return found;
}

}  // namespace kestrova
