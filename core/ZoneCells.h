#pragma once

#include "core/Catalogue.h"
#include "platform/TextList.h"

namespace kestrova {

// The cell texts of the chosen pictures, in the order of the stems, for the picture grid in
// zone mode. Stems that are empty after trimming blanks and control bytes are passed over; a
// stem that names no cell of the current category throws ReadError, because a selection that
// no longer matches the category cannot be shown.
TextList BuildZoneCells(const Catalogue& catalogue, const TextList& stems);

}  // namespace kestrova
