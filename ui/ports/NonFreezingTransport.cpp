/*
 * Wraps each client of the inner transport so that a request on the GUI thread runs through
 * RunWhileWindowWaits with the event guard told of its start and end, while a request on any other
 * thread calls the inner client directly. The inner transfer sees itself cancelled once the
 * transport is abandoned, held input has made it give way, or the caller's own check says so;
 * afterwards abandonment and giving way become exceptions.
 */
#include "ui/ports/NonFreezingTransport.h"

#include <QCoreApplication>
#include <QThread>
#include <atomic>
#include <optional>

#include "ui/ports/WindowWait.h"

namespace kestrova {

class NonFreezingClient : public HttpClient {
  public:
    NonFreezingClient(std::unique_ptr<HttpClient> inner, NonFreezingTransport& owner)
        : inner_(std::move(inner)), owner_(owner) {}

    HttpResponse Get(const HttpRequest& request) override {
        auto* app = QCoreApplication::instance();
        // With no application, or off its thread, there is no wait, no guard and no abandonment
        // check.
        if (!app || QThread::currentThread() != app->thread()) {
            return inner_->Get(request);
        }
        // Once abandoned, a GUI-thread request throws before its transfer starts.
        if (owner_.abandoned_) {
            throw TransferAbandoned();
        }
        // The destructor tells the guard the transfer ended even when the transfer or the wait
        // throws.
        struct Waiting {
            EventGuard* guard;
            explicit Waiting(EventGuard* g) : guard(g) {
                if (guard) {
                    guard->TransferStarted();
                }
            }
            ~Waiting() {
                if (guard) {
                    guard->TransferEnded();
                }
            }
            Waiting(const Waiting&) = delete;
            Waiting& operator=(const Waiting&) = delete;
        } waiting(owner_.guard_);
        std::atomic<bool> gaveWay{false};
        // A copy, so the caller's request is left as it was; the caller's own check is captured
        // and still asked.
        HttpRequest cancellable = request;
        cancellable.cancelled = [this, &gaveWay, asked = request.cancelled] {
            return owner_.abandoned_ || gaveWay || (asked && asked());
        };
        // Patience is set only for a give-way request; its callback sets gaveWay, read by the
        // cancel check on the transfer's thread, hence the atomic.
        std::optional<InputPatience> patience;
        if (request.givesWayToInput) {
            patience = InputPatience{kInputPatience, [&gaveWay] { gaveWay = true; }};
        }
        HttpResponse response;
        RunWhileWindowWaits([&] { response = inner_->Get(cancellable); }, owner_.onClose_, patience,
                            owner_.inputPassesTo_);
        // Abandonment is checked first, so it wins over giving way.
        if (owner_.abandoned_) {
            throw TransferAbandoned();
        }
        // A response that was complete before the give-way took effect is kept.
        if (gaveWay && !response.complete) {
            throw TransferGaveWay();
        }
        return response;
    }

  private:
    std::unique_ptr<HttpClient> inner_;
    NonFreezingTransport& owner_;
};

std::unique_ptr<HttpClient> NonFreezingTransport::NewClient() {
    return std::make_unique<NonFreezingClient>(inner_.NewClient(), *this);
}

}  // namespace kestrova
