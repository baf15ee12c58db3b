#pragma once

#include <functional>

#include "platform/Ports.h"
#include "presentation/CloseRequest.h"

namespace kestrova {

// The one guard around every event entry point: a click, a key, a timer tick, a start-up step.
// An error thrown inside (a missing line, field or entry, a bad number, or any other error the
// handler leaves uncaught) ends that handler only: its text, cut to what an error box shows
// (ErrorBoxText), goes to the standard error box and control returns to the event loop; what
// the handler changed before stays changed.
// Once the program is ending, errors are no longer shown: the handler that asked for the end
// does nothing further. A transfer abandoned because the window is closing, or given up for
// the person's input (the poll's), ends its handler without a box either.
//
// Every handler run through Run() may change the catalogue and the lists. While one runs
// (waiting for a transfer, or inside a message box it opened), a tick run through RunTick() is
// skipped, so two handlers never change them at once. The one exception is a modal dialog that
// a handler opens with TicksMayRun around it (the download dialog): the change poll must keep
// going while it merely stands open.
class EventGuard {
  public:
    // The close request is shared with the message boxes, which show nothing once it is taken.
    EventGuard(MessagePort& messages, ProgramLifetime& lifetime, CloseRequest& closeRequest)
        : messages_(messages), lifetime_(lifetime), closeRequest_(closeRequest) {}
    EventGuard(const EventGuard&) = delete;
    EventGuard& operator=(const EventGuard&) = delete;
    ~EventGuard() = default;

    // Runs a handler; true when it ran to its end. Once the window is closing, nothing new
    // starts.
    bool Run(const std::function<void()>& handler);

    // Runs a timer's handler that changes the catalogue or the lists, unless another handler
    // is still running (see above) or a transfer of the GUI thread is waiting: such a tick is
    // skipped. A tick that changes nothing of them (the refresh lock) goes through Run().
    // True when it ran to its end.
    bool RunTick(const std::function<void()>& handler);

    // Marks the time a handler's modal dialog stands open as one in which ticks may run. The
    // dialog's own actions run through Run() again and hold ticks off as any handler does.
    class TicksMayRun {
      public:
        explicit TicksMayRun(EventGuard& guard) : guard_(guard) { guard_.yielded_ += 1; }
        ~TicksMayRun() { guard_.yielded_ -= 1; }
        TicksMayRun(const TicksMayRun&) = delete;
        TicksMayRun& operator=(const TicksMayRun&) = delete;

      private:
        EventGuard& guard_;
    };

    // The window is to close (the close button, a termination signal), possibly while a
    // handler waits for a transfer: from now on no handler or tick starts, and the handler
    // that runs ends at its cancelled transfer. Only the close itself runs, through RunClose.
    void CloseRequested() { closeRequest_.Take(); }
    bool Closing() const { return closeRequest_.Taken(); }
    bool RunClose(const std::function<void()>& handler);

    // A blocking transfer of the GUI thread starts and ends (the window waits in a nested
    // event loop meanwhile).
    void TransferStarted() { ++transfers_; }
    void TransferEnded() { --transfers_; }

    bool Busy() const { return depth_ > 0; }

  private:
    MessagePort& messages_;
    ProgramLifetime& lifetime_;
    CloseRequest& closeRequest_;
    int depth_ = 0;    // handlers running, nested ones included
    int yielded_ = 0;  // of those, the ones whose dialog lets ticks run
    int transfers_ = 0;

    bool RunGuarded(const std::function<void()>& handler);
};

}  // namespace kestrova
