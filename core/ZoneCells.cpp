#include "core/ZoneCells.h"

#include "core/StemIndex.h"
#include "platform/ReadError.h"

namespace kestrova {

namespace {
bool BlankAfterTrim(std::string_view text) {
    for (unsigned char c : text) {
        if (c > 0x20) {
            return false;
        }
    }
    return true;
}
}  // namespace

TextList BuildZoneCells(const Catalogue& catalogue, const TextList& stems) {
    const std::size_t category = catalogue.CheckCategory(catalogue.CurrentCategory);
    const TextList& cells = catalogue.CellsOf(static_cast<std::int64_t>(category));
    // One pass for all stems instead of one scan per stem; first match wins, as a scan would.
    const std::vector<std::optional<std::size_t>> positions = FindStems(cells, stems);
    TextList result;
    for (std::size_t i = 0; i < stems.size(); ++i) {
        if (BlankAfterTrim(stems[i])) {
            continue;
        }
        const std::optional<std::size_t> position = positions[i];
        if (!position) {
            throw ReadError("'" + std::string(stems[i]) + "' names no cell of this category");
        }
        result.push_back(cells[*position]);
    }
    return result;
}

}  // namespace kestrova
