/*
 * Makes Get() on the GUI thread run the inner client's transfer through RunWhileWindowWaits, with
 * the owner's guard told of it, while on any other thread Get() calls the inner client directly.
 * The owner's abandoned flag is checked before the transfer, polled through the request's cancel
 * check during it, and checked again after it; each check ends in TransferAbandoned.
 */
#include "ui/NonFreezingTransport.h"

#include <QCoreApplication>
#include <QThread>

#include "ui/WindowWait.h"

namespace kestrova {

class NonFreezingClient : public HttpClient {
  public:
    NonFreezingClient(std::unique_ptr<HttpClient> inner, NonFreezingTransport& owner)
        : inner_(std::move(inner)), owner_(owner) {}

    HttpResponse Get(const HttpRequest& request) override {
        auto* app = QCoreApplication::instance();
        if (!app || QThread::currentThread() != app->thread()) {
            return inner_->Get(request);
        }
        if (owner_.abandoned_) {
            throw TransferAbandoned();
        }
        // Reports the end from its destructor, so the end is reported even when the transfer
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
        } waiting(owner_.guard_);
        HttpRequest cancellable = request;
        // The caller's own cancel check, when one is set, still counts alongside the abandon.
        cancellable.cancelled = [this, asked = request.cancelled] {
            return owner_.abandoned_ || (asked && asked());
        };
        HttpResponse response;
        RunWhileWindowWaits([&] { response = inner_->Get(cancellable); }, owner_.onClose_);
        if (owner_.abandoned_) {
            throw TransferAbandoned();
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
