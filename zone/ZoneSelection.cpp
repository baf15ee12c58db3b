/*
 * Converts a user's per-category zone lists to and from one "UserSelect" string, and saves that
 * string under the user's section through ZoneStore.
 */
#include "zone/ZoneSelection.h"

#include "platform/TextRecords.h"
#include "zone/ZoneStore.h"

namespace kestrova {

std::string ZoneSection(std::string_view user) {
    return std::string(kZoneSectionPrefix) + std::string(user);
}

void LoadZoneSelection(std::vector<TextList>& zoneLists, std::string_view value) {
    const TextList fields = SplitText(value, "|");
    // Pairs field i with category i; fields beyond the last category are ignored, and categories
    // beyond the last field stay untouched.
    for (std::size_t i = 0; i < fields.size() && i < zoneLists.size(); ++i) {
        if (fields[i].empty()) {
            continue;
        }
        TextList& list = zoneLists[i];
        list.clear();
        const TextList stems = SplitText(fields[i], ",");
        for (std::size_t j = 0; j < stems.size(); ++j) {
            // Drops empty pieces, such as the one after the trailing comma that ZoneSelectionValue
            // writes.
            if (!stems[j].empty()) {
                list.push_back(stems[j]);
            }
        }
    }
}

std::string ZoneSelectionValue(const std::vector<TextList>& zoneLists) {
    std::string value;
    for (std::size_t i = 0; i < zoneLists.size(); ++i) {
        if (i > 0) {
            value += '|';
        }
        for (std::size_t j = 0; j < zoneLists[i].size(); ++j) {
            value += zoneLists[i][j];
            // Example: categories {a,b} and {c} give "a,b,|c,".
            value += ',';
        }
    }
    return value;
}

void SaveZoneSelection(ZoneStore& store, std::string_view user,
                       const std::vector<TextList>& zoneLists) {
    store.Write(ZoneSection(user), kUserSelectKey, ZoneSelectionValue(zoneLists));
}

}  // namespace kestrova
