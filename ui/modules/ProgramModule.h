#pragma once

#include <QString>
#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "ui/modules/ModuleEntry.h"

namespace kestrova {

// The program keeps the libraries it does not need to show its window (the web engine, the
// sound system, libcurl) in modules of its own, loaded when needed rather than before main():
// each one linked into the program would be mapped and relocated before anything shows.

// Where the module file `fileName` (as "libkestrova_web.so") is looked for: beside the installed
// program (<libdir>/kestrova), then at `buildPath`, where the build tree puts it. Reads the
// program's own folder, so call it where QCoreApplication lives.
std::vector<QString> ProgramModuleCandidates(const QString& fileName, const QString& buildPath);

// What the loader looks for in a module: the table's exported name, the interface the program
// takes, and how messages name the module ("HTTP").
struct ModuleKind {
    const char* symbol;
    std::uint32_t interfaceVersion;
    const char* what;
};

// Returns the table of the first candidate that loads and whose stamp carries `kind`'s
// interface and this program's build (kProgramBuild). The stamp is read without calling into
// the module; a module of another interface or build is refused and the next candidate tried.
// When none is taken, returns null and says on standard error "kestrova: the <what> module
// could not be loaded:" with what was tried and why each was refused; the same sentence without
// the program's name goes to `failure` when given. A module taken after a refused one is said
// on standard error too. Modules, refused ones as well, stay loaded for the rest of the program.
// Safe on any thread.
const void* LoadModuleTable(const std::vector<QString>& candidates, const ModuleKind& kind,
                            std::string* failure = nullptr);

// The same for a module's table type (as HttpModuleTable), which names its symbol, interface and
// module (kSymbol, kInterface, kWhat) and starts with its stamp.
template <typename Table>
const Table* LoadModule(const std::vector<QString>& candidates, std::string* failure = nullptr) {
    static_assert(std::is_standard_layout_v<Table>, "a module's table is read as laid out");
    static_assert(offsetof(Table, stamp) == 0, "a module's table starts with its stamp");
    const void* table =
        LoadModuleTable(candidates, {Table::kSymbol, Table::kInterface, Table::kWhat}, failure);
    return static_cast<const Table*>(table);
}

// Both of the above, on the thread of QCoreApplication.
template <typename Table>
const Table* LoadProgramModule(const QString& fileName, const QString& buildPath) {
    return LoadModule<Table>(ProgramModuleCandidates(fileName, buildPath));
}

}  // namespace kestrova
