/*
 * Builds the readable reasons a module is refused, by comparing its stamp with the program's
 * interface and build.
 */
#include "platform/ModuleStamp.h"

namespace kestrova {

namespace {

std::string InterfaceOfBuild(std::uint32_t interfaceVersion, std::string_view build) {
    return "interface " + std::to_string(interfaceVersion) + " of build " + std::string(build);
}

}  // namespace

std::string ModuleRefusal(const ModuleStamp& stamp, std::uint32_t interfaceVersion,
                          std::string_view programBuild) {
    // A null build reads as "(none)"; interface and build must both match exactly. A mismatch
    // reads, say, "it was built for interface 3 of build b1, and this program takes interface 4 of
    // build b2".
    const std::string_view build = stamp.build ? stamp.build : "(none)";
    if (stamp.interfaceVersion == interfaceVersion && build == programBuild) {
        return {};
    }
    return "it was built for " + InterfaceOfBuild(stamp.interfaceVersion, build) +
           ", and this program takes " + InterfaceOfBuild(interfaceVersion, programBuild);
}

std::string MissingTableRefusal(std::string_view symbol, std::uint32_t interfaceVersion) {
    return "it has no " + std::string(symbol) +
           ", so it was built for another interface than this program's " +
           std::to_string(interfaceVersion);
}

}  // namespace kestrova
