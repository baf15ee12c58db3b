#pragma once

#include <functional>

#include "platform/Ports.h"

namespace kestrova {

// The one guard around every event entry point: a click, a key, a timer tick, a start-up step.
// An error thrown inside (a missing line, field or entry, a bad number, or any other error the
// handler leaves uncaught) ends that handler only: its text goes to the standard error box
// and control returns to the event loop; what the handler changed before stays changed.
// Once the program is ending, errors are no longer shown: the handler that asked for the end
// does nothing further.
class EventGuard {
  public:
    EventGuard(MessagePort& messages, ProgramLifetime& lifetime)
        : messages_(messages), lifetime_(lifetime) {}

    // Runs a handler; true when it ran to its end.
    bool Run(const std::function<void()>& handler);

    // Runs a timer's handler, unless another handler is still running (a tick that comes due
    // while a transfer or a message box of another handler waits is skipped, so that two
    // handlers never change the catalogue at once). True when it ran to its end.
    bool RunTick(const std::function<void()>& handler);

    bool Busy() const { return depth_ > 0; }

  private:
    MessagePort& messages_;
    ProgramLifetime& lifetime_;
    int depth_ = 0;
};

}  // namespace kestrova
