#pragma once

#include <string>

namespace kestrova {

// The program's version as the catalogue server expects it in its version field: four
// dot-separated decimal numbers ("1.7.2.0"). It comes from the CMake project version, so a
// release is numbered in one place.
std::string ProgramVersion();

}  // namespace kestrova
