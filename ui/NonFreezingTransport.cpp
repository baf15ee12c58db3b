#include "ui/NonFreezingTransport.h"

#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QMetaObject>
#include <QPointer>
#include <QThread>
#include <atomic>
#include <chrono>
#include <thread>
#include <utility>
#include <vector>

namespace kestrova {

namespace {

bool IsUserInput(QEvent::Type type) {
    switch (type) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::Wheel:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::TouchCancel:
        case QEvent::TabletPress:
        case QEvent::TabletMove:
        case QEvent::TabletRelease:
        case QEvent::NativeGesture:
            return true;
        default:
            return false;
    }
}

// Installed on the application while the GUI thread waits for a transfer. The window system's
// input reaches the windows first; it is held here and posted again afterwards, so nothing a
// person does acts on a half-changed window, and nothing is lost. Shortcuts are not held but
// dropped: they would act before the keys that make them. A close request is offered to the
// close handler at once, since the wait may last as long as the server wants.
class InputHold : public QObject {
  public:
    explicit InputHold(NonFreezingTransport::CloseHandler onClose) : onClose_(std::move(onClose)) {
        QCoreApplication::instance()->installEventFilter(this);
    }
    ~InputHold() override {
        QCoreApplication::instance()->removeEventFilter(this);
        for (auto& [receiver, event] : held_) {
            if (receiver) {
                QCoreApplication::postEvent(receiver, event.release());
            }
        }
    }
    InputHold(const InputHold&) = delete;
    InputHold& operator=(const InputHold&) = delete;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Shortcut) {
            return true;
        }
        if (!watched->isWindowType() || !event->spontaneous()) {
            return false;
        }
        if (event->type() == QEvent::Close && onClose_ && onClose_(watched)) {
            event->ignore();  // the window stays until the close handler has closed it
            return true;
        }
        if (IsUserInput(event->type()) || event->type() == QEvent::Close) {
            held_.emplace_back(QPointer<QObject>(watched), std::unique_ptr<QEvent>(event->clone()));
            return true;
        }
        return false;
    }

  private:
    NonFreezingTransport::CloseHandler onClose_;
    std::vector<std::pair<QPointer<QObject>, std::unique_ptr<QEvent>>> held_;
};

}  // namespace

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
        cancellable.cancelled = [this, asked = request.cancelled] {
            return owner_.abandoned_ || (asked && asked());
        };
        HttpResponse response;
        {
            const InputHold hold(owner_.onClose_);
            QEventLoop wait;
            std::atomic<bool> done{false};
            std::thread worker([&] {
                response = inner_->Get(cancellable);
                done = true;
                QMetaObject::invokeMethod(&wait, "quit", Qt::QueuedConnection);
            });
            // The quit may be posted before exec() starts; the flag catches that case.
            while (!done) {
                if (wait.exec() < 0) {
                    // The application is quitting and no event loop runs any more: wait plainly.
                    std::this_thread::sleep_for(std::chrono::milliseconds(10));
                }
            }
            worker.join();
        }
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
