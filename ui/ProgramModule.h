#pragma once

#include <QString>
#include <vector>

namespace kestrova {

// The program keeps the libraries it does not need to show its window (the web engine, the
// sound system, libcurl) in modules of its own, loaded when needed rather than before main():
// each one linked into the program would be mapped and relocated before anything shows.

// Where the module file `fileName` (as "libkestrova_web.so") is looked for: beside the installed
// program (<libdir>/kestrova), then at `buildPath`, where the build tree puts it. Reads the
// program's own folder, so call it where QCoreApplication lives.
std::vector<QString> ProgramModuleCandidates(const QString& fileName, const QString& buildPath);

// Resolves `symbol` in the first candidate that loads. Null when none does; `error` then names
// what was tried. The module stays loaded for the rest of the program. Safe on any thread.
void* ResolveModuleSymbol(const std::vector<QString>& candidates, const char* symbol,
                          QString& error);

// Both of the above, on the thread of QCoreApplication.
void* ResolveProgramModule(const QString& fileName, const QString& buildPath, const char* symbol,
                           QString& error);

}  // namespace kestrova
