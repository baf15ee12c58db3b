#include "ui/ports/WindowWait.h"

#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QMetaObject>
#include <QPointer>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <exception>
#include <memory>
#include <thread>
#include <utility>
#include <vector>

namespace kestrova {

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

namespace {

// Installed on the application while the GUI thread waits for a transfer. The window system's
// input reaches the windows first; it is held here and posted again afterwards, so nothing a
// person does acts on a half-changed window, and nothing is lost. Shortcuts are not held but
// dropped: they would act before the keys that make them. A close request is offered to the
// close handler at once, since the wait may last as long as the server wants.
class InputHold : public QObject {
  public:
    InputHold(CloseOffer onClose, QObject* passing)
        : onClose_(std::move(onClose)), passing_(passing) {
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
        if (!watched->isWindowType() || !event->spontaneous() || watched == passing_) {
            return false;
        }
        if (event->type() == QEvent::Close && onClose_ && onClose_(watched)) {
            event->ignore();  // the window stays until the close handler has closed it
            return true;
        }
        if (IsUserInput(event->type()) || event->type() == QEvent::Close) {
            if (held_.empty()) {
                firstHeld_ = std::chrono::steady_clock::now();
            }
            held_.emplace_back(QPointer<QObject>(watched), std::unique_ptr<QEvent>(event->clone()));
            return true;
        }
        return false;
    }

  public:
    // How long the first input held has waited; zero while none is held.
    std::chrono::steady_clock::duration Waited() const {
        return held_.empty() ? std::chrono::steady_clock::duration::zero()
                             : std::chrono::steady_clock::now() - firstHeld_;
    }

  private:
    CloseOffer onClose_;
    QPointer<QObject> passing_;
    std::chrono::steady_clock::time_point firstHeld_;
    std::vector<std::pair<QPointer<QObject>, std::unique_ptr<QEvent>>> held_;
};

}  // namespace

void RunWhileWindowWaits(const std::function<void()>& work, const CloseOffer& onClose,
                         const std::optional<InputPatience>& patience, QObject* inputPassesTo) {
    std::exception_ptr error;
    {
        const InputHold hold(onClose, inputPassesTo);
        QEventLoop wait;
        QTimer patienceCheck;
        if (patience) {
            QObject::connect(&patienceCheck, &QTimer::timeout, [&] {
                if (hold.Waited() >= patience->limit) {
                    patienceCheck.stop();
                    patience->exhausted();
                }
            });
            patienceCheck.start(50);
        }
        std::atomic<bool> done{false};
        std::thread worker([&] {
            try {
                work();
            } catch (...) {
                error = std::current_exception();
            }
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
    if (error) {
        std::rethrow_exception(error);
    }
}

}  // namespace kestrova
