#pragma once

#include <QString>

namespace kestrova {

// The program keeps the libraries it does not need to show its window (the web engine, the
// sound system, libcurl) in modules of its own, loaded when needed rather than before main():
// each one linked into the program would be mapped and relocated before anything shows.
//
// Resolves `symbol` in the module file `fileName` (as "libkestrova_web.so"), looked for beside
// the installed program (<libdir>/kestrova) and then at `buildPath`, where the build tree puts
// it. Null when no candidate loads; `error` then names what was tried. The module stays loaded
// for the rest of the program. Safe on any thread.
void* ResolveProgramModule(const QString& fileName, const QString& buildPath, const char* symbol,
                           QString& error);

}  // namespace kestrova
