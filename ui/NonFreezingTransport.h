#pragma once

#include <memory>

#include "net/HttpTransport.h"
#include "presentation/EventGuard.h"

namespace kestrova {

// Wraps a transport so that a blocking Get() on the GUI thread does not freeze the window: the
// transfer runs on a worker thread while the GUI thread waits in a nested event loop that
// repaints and runs timers but takes no user input (clicks and keys wait in the queue until
// the transfer ends). Timer ticks that come due meanwhile are skipped by the event guard.
// Called from any other thread, Get() simply runs the transfer there.
class NonFreezingTransport : public HttpTransport {
  public:
    explicit NonFreezingTransport(HttpTransport& inner) : inner_(inner) {}
    std::unique_ptr<HttpClient> NewClient() override;
    // Told when the GUI thread starts and stops waiting for a transfer, so ticks are skipped.
    void SetGuard(EventGuard* guard) { guard_ = guard; }

  private:
    HttpTransport& inner_;
    EventGuard* guard_ = nullptr;
};

}  // namespace kestrova
