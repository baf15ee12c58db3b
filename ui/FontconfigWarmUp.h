#pragma once

#include <fontconfig/fontconfig.h>

#include <thread>

namespace kestrova {

// Reads the desktop's font configuration on a thread of its own from the moment the program
// starts: fontconfig takes some 8 ms to parse it, and the splash's first text would otherwise
// wait for all of it. Qt's font database later finds it read (fontconfig is thread-safe).
class FontconfigWarmUp {
  public:
    FontconfigWarmUp() : thread_([] { FcInit(); }) {}
    ~FontconfigWarmUp() { Wait(); }
    FontconfigWarmUp(const FontconfigWarmUp&) = delete;
    FontconfigWarmUp& operator=(const FontconfigWarmUp&) = delete;

    // Before the first text is drawn, so that it is read once, not twice at the same time.
    void Wait() {
        if (thread_.joinable()) {
            thread_.join();
        }
    }

  private:
    std::thread thread_;
};

}  // namespace kestrova
