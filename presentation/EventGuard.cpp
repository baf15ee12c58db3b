#include "presentation/EventGuard.h"

#include <exception>
#include <string>

#include "presentation/ErrorBoxText.h"

namespace kestrova {

bool EventGuard::Run(const std::function<void()>& handler) {
    if (lifetime_.IsEnding()) {
        return false;
    }
    struct Depth {
        int& d;
        explicit Depth(int& depth) : d(depth) { ++d; }
        ~Depth() { --d; }
    } depth(depth_);
    std::string error;
    try {
        handler();
        return !lifetime_.IsEnding();
    } catch (const std::exception& e) {
        error = e.what();
    } catch (...) {
        error = "Unknown error";
    }
    if (!lifetime_.IsEnding()) {
        messages_.ShowError(ErrorBoxText(error));
    }
    return false;
}

bool EventGuard::RunTick(const std::function<void()>& handler) {
    if (transfers_ > 0 || ticking_) {
        return false;
    }
    ticking_ = true;
    const bool ranToEnd = Run(handler);
    ticking_ = false;
    return ranToEnd;
}

}  // namespace kestrova
