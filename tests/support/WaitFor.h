#pragma once

#include <chrono>
#include <functional>
#include <thread>

namespace kestrova::testing {

// Asks the condition until it holds or the timeout has passed, and says whether it held: a
// test waits for what it needs to happen instead of sleeping for a time that a slow or busy
// machine may overrun. Between two askings it runs pause, when given (a test of the windows
// passes one that processes Qt events), else sleeps a few milliseconds. The condition is asked
// once more at the end, so a timeout of zero still asks it once.
[[nodiscard]] inline bool WaitFor(const std::function<bool()>& condition,
                                  std::chrono::milliseconds timeout,
                                  const std::function<void()>& pause = {}) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < deadline) {
        if (condition()) {
            return true;
        }
        if (pause) {
            pause();
        } else {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
    return condition();
}

}  // namespace kestrova::testing
