#include "platform/ProgramVersion.h"

#include <string_view>

#ifndef KESTROVA_VERSION
#error "KESTROVA_VERSION must be defined by the build (the CMake project version)"
#endif

namespace kestrova {
namespace {

constexpr std::string_view kVersion = KESTROVA_VERSION;

// The server's version field holds four numbers. project(VERSION 1.8) would give "1.8", a
// text the server does not take for a version of this program, so it must not build at all.
constexpr bool IsFourPartVersion(std::string_view version) {
    int parts = 1;
    bool digitSeen = false;
    for (const char c : version) {
        if (c == '.') {
            if (!digitSeen) {
                return false;
            }
            ++parts;
            digitSeen = false;
        } else if (c >= '0' && c <= '9') {
            digitSeen = true;
        } else {
            return false;
        }
    }
    return digitSeen && parts == 4;
}

static_assert(IsFourPartVersion(kVersion), "the project version must have four numbers");

}  // namespace

std::string ProgramVersion() {
    return std::string(kVersion);
}

}  // namespace kestrova
