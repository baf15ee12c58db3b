#pragma once

#include <QString>
#include <string>
#include <vector>

namespace kestrova {

// The program keeps the libraries it does not need to show its window (the web engine, the
// sound system, libcurl) in modules of its own, loaded when needed rather than before main():
// each one linked into the program would be mapped and relocated before anything shows.

// Where the module file `fileName` (as "libkestrova_web.so") is looked for: beside the installed
// program (<libdir>/kestrova), then at `buildPath`, where the build tree puts it. Reads the
// program's own folder, so call it where QCoreApplication lives.
std::vector<QString> ProgramModuleCandidates(const QString& fileName, const QString& buildPath);

// Resolves `symbol` in the first candidate that loads. When none does, returns null and says on
// standard error "kestrova: the <what> module could not be loaded:" with what was tried; the
// same sentence without the program's name goes to `failure` when given. The module stays
// loaded for the rest of the program. Safe on any thread.
void* ResolveModuleSymbol(const std::vector<QString>& candidates, const char* symbol,
                          const char* what, std::string* failure = nullptr);

// Both of the above, on the thread of QCoreApplication.
void* ResolveProgramModule(const QString& fileName, const QString& buildPath, const char* symbol,
                           const char* what);

}  // namespace kestrova
