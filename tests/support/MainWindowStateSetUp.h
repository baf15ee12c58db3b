#pragma once

#include <cstdint>

#include "core/Catalogue.h"
#include "presentation/MainWindowState.h"

namespace kestrova {

// Set-up that no handler of the window makes in one step: a catalogue in a given state (a zone
// selection, a mark, a feed time) or another server chosen. Tests only; the window itself
// changes these through its handlers.
struct MainWindowStateSetUp {
    static Catalogue& CatalogueOf(MainWindowState& state) { return state.catalogue_; }
    static std::int32_t& ServerIndexOf(MainWindowState& state) { return state.serverIndex_; }
};

}  // namespace kestrova
