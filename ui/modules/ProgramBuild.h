#pragma once

namespace kestrova {

// This build's id, "<project version>+<12 hex digits>", as "1.7.2.0+6ccf21cb5ef6": the digits
// are drawn when the build tree is first configured and kept in it, or set for a package with
// the cache variable KESTROVA_BUILD_STAMP. The program and each of its modules link the one
// library that defines it (kestrova_program_build), and the program takes only modules that
// carry its own id: a module of another build may have been compiled against other classes.
extern const char kProgramBuild[];

}  // namespace kestrova
