#pragma once

#include <atomic>
#include <functional>
#include <memory>

#include "net/HttpTransport.h"
#include "presentation/EventGuard.h"
#include "ui/ports/WindowWait.h"

namespace kestrova {

// Wraps a transport so that a blocking Get() on the GUI thread does not freeze the window: the
// transfer runs on a worker thread while the GUI thread waits in a nested event loop that
// repaints and runs timers but takes no user input (clicks and keys are held and delivered,
// in order, once the transfer has ended). Timer ticks that come due meanwhile are skipped by
// the event guard. A request to close a window is offered to the close handler at once; one it
// takes (the main window's) is expected to lead to Abandon(), the others are held like input.
// A transfer that gives way to input (HttpRequest::givesWayToInput, the poll's) is given up
// once held input has waited kInputPatience, and Get() throws TransferGaveWay.
// Called from any other thread, Get() simply runs the transfer there.
class NonFreezingTransport : public HttpTransport {
  public:
    // The guard is told when the GUI thread starts and stops waiting for a transfer, so that
    // ticks are skipped meanwhile.
    NonFreezingTransport(HttpTransport& inner, EventGuard& guard) : inner_(inner), guard_(guard) {}
    std::unique_ptr<HttpClient> NewClient() override;
    // Called on the GUI thread when the window system asks to close a window (a QWindow) while
    // the GUI thread waits for a transfer; true when it took the request.
    using CloseHandler = CloseOffer;
    void SetCloseHandler(CloseHandler onClose) { onClose_ = std::move(onClose); }

    // The program is closing: the GUI thread's running transfer is cancelled, and it and every
    // later one of the GUI thread throw TransferAbandoned instead of returning.
    void Abandon() { abandoned_ = true; }
    bool Abandoned() const { return abandoned_; }

    // While one lives, the input and close requests of a window (a QWindow) act at once during
    // the GUI thread's transfers instead of being held: the download dialog's, during its own
    // download, so that its Cancel and its close button stop the download.
    class InputPassage {
      public:
        InputPassage(NonFreezingTransport& transport, QObject* window)
            : transport_(transport), previous_(transport.inputPassesTo_) {
            transport_.inputPassesTo_ = window;
        }
        ~InputPassage() { transport_.inputPassesTo_ = previous_; }
        InputPassage(const InputPassage&) = delete;
        InputPassage& operator=(const InputPassage&) = delete;

      private:
        NonFreezingTransport& transport_;
        QObject* previous_;
    };

  private:
    HttpTransport& inner_;
    EventGuard& guard_;
    CloseHandler onClose_;
    std::atomic<bool> abandoned_{false};
    QObject* inputPassesTo_ = nullptr;  // GUI thread only

    friend class NonFreezingClient;
};

}  // namespace kestrova
