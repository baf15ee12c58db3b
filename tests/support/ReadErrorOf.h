#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/ReadError.h"

namespace kestrova::testing {

// The ReadError text an action throws, or nothing when it throws none.
inline std::optional<std::string> ReadErrorOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const ReadError& e) {
        return std::string(e.what());
    }
    return std::nullopt;
}

}  // namespace kestrova::testing
