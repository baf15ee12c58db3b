#pragma once

#include <functional>

#include "platform/Ports.h"

namespace kestrova {

// The one guard around every event entry point: a click, a key, a timer tick, a start-up step.
// An error thrown inside (a missing line, field or entry, a bad number, or any other error the
// handler leaves uncaught) ends that handler only: its text, cut to what an error box shows
// (ErrorBoxText), goes to the standard error box and control returns to the event loop; what
// the handler changed before stays changed.
// Once the program is ending, errors are no longer shown: the handler that asked for the end
// does nothing further.
class EventGuard {
  public:
    EventGuard(MessagePort& messages, ProgramLifetime& lifetime)
        : messages_(messages), lifetime_(lifetime) {}

    // Runs a handler; true when it ran to its end.
    bool Run(const std::function<void()>& handler);

    // Runs a timer's handler, unless a handler is waiting for a transfer or another tick is
    // still running (its message box open, say): such a tick is skipped, so two handlers never
    // change the catalogue at once. A tick that comes due while a click's modal dialog merely
    // stands open does run, as the change poll must keep going then. True when it ran to its
    // end.
    bool RunTick(const std::function<void()>& handler);

    // A blocking transfer of the GUI thread starts and ends (the window waits in a nested
    // event loop meanwhile).
    void TransferStarted() { ++transfers_; }
    void TransferEnded() { --transfers_; }

    bool Busy() const { return depth_ > 0; }

  private:
    MessagePort& messages_;
    ProgramLifetime& lifetime_;
    int depth_ = 0;
    int transfers_ = 0;
    bool ticking_ = false;
};

}  // namespace kestrova
