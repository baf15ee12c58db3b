#include "core/CellLookup.h"

#include "core/CellRecord.h"

namespace kestrova {

std::optional<std::string_view> StemOfRecord(std::string_view record) {
    // The same fields RecordStem reads, without its throw: a record without a TAB is normal
    // here and simply has no stem.
    const std::size_t tab = record.find('\t');
    if (tab == std::string_view::npos) {
        return std::nullopt;
    }
    std::string_view content = record.substr(tab + 1);
    content = content.substr(0, content.find('\t'));
    return content.substr(0, content.find('|'));
}

std::string_view StemAt(const TextList& records, std::size_t position) {
    return RecordStem(records.at(position));
}

std::optional<std::size_t> FindStem(const TextList& records, std::string_view stem) {
    for (std::size_t i = 0; i < records.size(); ++i) {
        if (StemOfRecord(records[i]) == stem) {
            return i;
        }
    }
    return std::nullopt;
}

}  // namespace kestrova
