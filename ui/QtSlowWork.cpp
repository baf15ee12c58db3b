/*
 * Runs the work on a fresh thread and spins a nested loop, which the worker quits through a queued
 * call when it ends. The captured exception is rethrown only after the wait cursor is restored.
 */
#include "ui/QtSlowWork.h"

#include <QApplication>
#include <QEventLoop>
#include <QMetaObject>
#include <atomic>
#include <exception>
#include <thread>

namespace kestrova {

void QtSlowWork::Run(const std::function<void()>& work) {
    std::exception_ptr error;
    QEventLoop wait;
    std::atomic<bool> done{false};
    QApplication::setOverrideCursor(Qt::WaitCursor);
    std::thread worker([&] {
        try {
            work();
        } catch (...) {
            error = std::current_exception();
        }
        done = true;
        QMetaObject::invokeMethod(&wait, "quit", Qt::QueuedConnection);
    });
    // Loops until the worker has ended; a negative exec result leaves the loop and joins plainly.
    while (!done) {
        if (wait.exec(QEventLoop::ExcludeUserInputEvents) < 0) {
            worker.join();  // the application is quitting: wait plainly
            break;
        }
    }
    if (worker.joinable()) {
        worker.join();
    }
    QApplication::restoreOverrideCursor();
    if (error) {
        std::rethrow_exception(error);
    }
}

}  // namespace kestrova
