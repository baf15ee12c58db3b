#pragma once

// The earlier name of the temporary home folder helper.
#include "tests/support/TemporaryHome.h"

namespace kestrova::testing {
using TempHome = TemporaryHome;
}  // namespace kestrova::testing
