#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kestrova {

// The start of every module's table (see ui/modules/ModuleEntry.h). Its layout is the same for
// every interface and every build, so that the program can read it in any module that has a
// table of the name it looks for: never change it.
struct ModuleStamp {
    std::uint32_t interfaceVersion;  // the table's layout and what its functions promise
    const char* build;               // the build id, as kProgramBuild
};

// Why a program that takes `interfaceVersion` of `programBuild` does not take a module with
// this stamp; empty when it takes it. Only the same interface of the same build is taken:
// anything else would be a call through a table of another layout, or into code built against
// other classes.
std::string ModuleRefusal(const ModuleStamp& stamp, std::uint32_t interfaceVersion,
                          std::string_view programBuild);

// Why a module that loads but exports no table named `symbol` is not taken: a table's name
// carries its interface, so the module's is another.
std::string MissingTableRefusal(std::string_view symbol, std::uint32_t interfaceVersion);

}  // namespace kestrova
