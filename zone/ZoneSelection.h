#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/TextList.h"

namespace kestrova {

class ZoneStore;

// The zone user's section in the zone file, and its two keys.
inline constexpr std::string_view kZoneSectionPrefix = "QUILMARET_";
inline constexpr std::string_view kUserPasswordKey = "UserPassword";
inline constexpr std::string_view kUserSelectKey = "UserSelect";
std::string ZoneSection(std::string_view user);

// Fills the zone lists from a "UserSelect" value: its "|"-separated field i replaces the list of
// category i, its ","-separated non-empty entries in order, duplicates kept. An empty field, or
// a field past the last category, leaves the list as it is. `zoneLists` holds one list per
// category.
void LoadZoneSelection(std::vector<TextList>& zoneLists, std::string_view value);

// The "UserSelect" value of the zone lists: each category's stems, each followed by ",", the
// categories joined by "|" (N - 1 bars for N categories).
std::string ZoneSelectionValue(const std::vector<TextList>& zoneLists);

// Writes the zone lists as the user's "UserSelect"; the password and the other sections stay.
// Throws ZoneFileError when the zone file cannot be read or written.
void SaveZoneSelection(ZoneStore& store, std::string_view user,
                       const std::vector<TextList>& zoneLists);

}  // namespace kestrova
