#include "ui/NonFreezingTransport.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QMetaObject>
#include <QThread>
#include <atomic>
#include <chrono>
#include <thread>

namespace kestrova {

namespace {

class NonFreezingClient : public HttpClient {
  public:
    NonFreezingClient(std::unique_ptr<HttpClient> inner, EventGuard* guard)
        : inner_(std::move(inner)), guard_(guard) {}

    HttpResponse Get(const HttpRequest& request) override {
        auto* app = QCoreApplication::instance();
        if (!app || QThread::currentThread() != app->thread()) {
            return inner_->Get(request);
        }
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
        } waiting(guard_);
        HttpResponse response;
        QEventLoop wait;
        std::atomic<bool> done{false};
        std::thread worker([&] {
            response = inner_->Get(request);
            done = true;
            QMetaObject::invokeMethod(&wait, "quit", Qt::QueuedConnection);
        });
        // The quit may be posted before exec() starts; the flag catches that case.
        while (!done) {
            if (wait.exec(QEventLoop::ExcludeUserInputEvents) < 0) {
                // The application is quitting and no event loop runs any more: wait plainly.
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
        }
        worker.join();
        return response;
    }

  private:
    std::unique_ptr<HttpClient> inner_;
    EventGuard* guard_;
};

}  // namespace

std::unique_ptr<HttpClient> NonFreezingTransport::NewClient() {
    return std::make_unique<NonFreezingClient>(inner_.NewClient(), guard_);
}

}  // namespace kestrova
