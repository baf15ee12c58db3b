#pragma once

#include "zone/ZoneLogin.h"

namespace kestrova {

// Runs slow work on a thread of its own while the GUI thread waits in a nested event loop that
// repaints and runs timers but takes no user input, so a long password derivation never
// freezes the window. What the work throws is thrown again on the GUI thread.
class QtSlowWork : public SlowWorkPort {
  public:
    void Run(const std::function<void()>& work) override;
};

}  // namespace kestrova
